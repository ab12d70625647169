/*
 * Loads fonts, sounds, images and animations through the engine and hands back their handles. Each
 * public load builds a path from a base name, asks the engine for a handle, records both in a
 * ResourceLoad and passes that through Report, which tells the observer before the handle goes
 * back to the caller. Animations gather their frames first and are reported once, as a whole. The
 * red channel copy works on a handle obtained earlier and is not reported.
 */
#include "view/resources/GameResourceLoader.h"

#include "engine/KelvraEngine.h"
#include "engine/KelvraLog.h"
#include "view/resources/GameResourceRecords.h"

#include <allegro5/allegro.h>

#include <map>

namespace
{
// Fills only the fields common to the named kinds; point size, ticks, loop flag and frame lists
// keep their defaults unless the caller sets them.
ResourceLoad NamedLoad(EResourceLoadKind kind, const std::string& name, uint32_t handle)
{
	ResourceLoad load;
	load.m_eKind = kind;
	load.m_strName = name;
	load.m_uiHandle = handle;
	return load;
}
}

CGameResourceLoader::CGameResourceLoader(CKelvraEngine& engine, IResourceLoadObserver* pObserver)
	: m_engine(engine)
	, m_pObserver(pObserver)
{
}

uint32_t CGameResourceLoader::Font(const std::string& name, int pointSize)
{
	ResourceLoad load = NamedLoad(eResourceLoadFont, name, m_engine.LoadFont("res\\" + name + ".ttf", pointSize));
	load.m_iPointSize = pointSize;
	return Report(std::move(load));
}

uint32_t CGameResourceLoader::Sample(const std::string& name)
{
	return Report(NamedLoad(eResourceLoadSample, name, m_engine.LoadResource("sfx\\" + name + ".wav")));
}

uint32_t CGameResourceLoader::Music(const std::string& name)
{
	return Report(NamedLoad(eResourceLoadMusic, name, m_engine.LoadResource("sfx\\" + name + ".ogg")));
}

uint32_t CGameResourceLoader::Image(const std::string& name)
{
	return Report(NamedLoad(eResourceLoadImage, name, LoadImageFile(name)));
}

uint32_t CGameResourceLoader::Animation(uint32_t ticksPerFrame, bool bLoop, const std::vector<AnimationFrame>& frames)
{
	// The animation is registered before its frames are loaded, so its handle exists even if a
	// frame fails.
	const AnimationRegistration registration = m_engine.CreateAnimation(bLoop);
	ResourceLoad load;
	load.m_eKind = eResourceLoadAnimation;
	load.m_uiTicksPerFrame = ticksPerFrame;
	load.m_bLoop = bLoop;
	load.m_uiHandle = registration.m_uiHandle;
	if (registration.m_pAnimation)
		registration.m_pAnimation->m_uiTicksPerFrame = ticksPerFrame;

	// Lives for this call only: frames a, b, a make two loads and three handles, but another
	// animation naming a asks the engine again. A failed load is remembered as 0 and not retried.
	std::map<std::string, uint32_t> mapLoaded;
	for (const AnimationFrame& frame : frames)
	{
		uint32_t handle = frame.m_uiLoadedHandle;
		if (handle == 0)
		{
			const auto found = mapLoaded.find(frame.m_strName);
			if (found != mapLoaded.end())
				handle = found->second;
			else
				handle = mapLoaded[frame.m_strName] = LoadImageFile(frame.m_strName);
		}
		// With no animation this logs an Error for each frame, yet the images are still loaded and
		// recorded for the observer.
		AddAnimationFrame(registration.m_pAnimation, handle);
		load.m_vecFrames.push_back(frame.m_strName);
		load.m_vecFrameHandles.push_back(handle);
	}
	Report(std::move(load));
	return registration.m_uiHandle;
}

void CGameResourceLoader::ReadRedChannel(uint32_t imageHandle, TileGuidePixels& pixels)
{
	// Cleared first, so that every early return leaves an empty record and not the pixels of an
	// earlier image.
	pixels = TileGuidePixels();
	if (imageHandle == 0)
		return;
	ALLEGRO_BITMAP* pBitmap = m_engine.GetBitmap(imageHandle);
	if (!pBitmap)
		return;
	if (!al_lock_bitmap(pBitmap, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY))
	{
		CKelvraLog::GetInstance()->Error("ReadRedChannel was unable to lock an image for reading");
		return;
	}
	pixels.m_uiWidth = static_cast<uint32_t>(al_get_bitmap_width(pBitmap));
	pixels.m_uiHeight = static_cast<uint32_t>(al_get_bitmap_height(pBitmap));
	// Widened to size_t before multiplying, so the product is not cut to 32 bits.
	pixels.m_vecRed.resize(static_cast<size_t>(pixels.m_uiWidth) * pixels.m_uiHeight);
	for (uint32_t y = 0; y < pixels.m_uiHeight; ++y)
	{
		for (uint32_t x = 0; x < pixels.m_uiWidth; ++x)
		{
			unsigned char r = 0;
			unsigned char g = 0;
			unsigned char b = 0;
			al_unmap_rgb(al_get_pixel(pBitmap, static_cast<int>(x), static_cast<int>(y)), &r, &g, &b);
			// Row by row, the layout RedAt reads: in an image 64 wide, (3, 2) lands at 2 * 64 + 3
			// = 131.
			pixels.m_vecRed[static_cast<size_t>(y) * pixels.m_uiWidth + x] = r;
		}
	}
	al_unlock_bitmap(pBitmap);
}

// Does not report, which lets Animation load frames without a separate image entry for each.
uint32_t CGameResourceLoader::LoadImageFile(const std::string& name)
{
	return m_engine.LoadResource("res\\" + name + ".png");
}

// Nothing is moved out of the load, so its handle is still valid after the observer returns. The
// observer gets a reference to a temporary record and must copy what it wants to keep.
uint32_t CGameResourceLoader::Report(ResourceLoad&& load)
{
	if (m_pObserver)
		m_pObserver->OnResourceLoaded(load);
	return load.m_uiHandle;
}

void AddAnimationFrame(Animation* pAnimation, uint32_t handle)
{
	if (!pAnimation)
	{
		CKelvraLog::GetInstance()->Error("AddAnimationFrame was given no animation");
		return;
	}
	pAnimation->m_vecFrames.push_back(handle);
}

// Numbers are not padded: stem "a" with 1, 2, 2 gives a1, a2, a2. The frames carry no handle, so
// Animation loads them by name.
std::vector<AnimationFrame> NumberedFrames(const std::string& stem, std::initializer_list<int> numbers)
{
	std::vector<AnimationFrame> frames;
	for (int number : numbers)
		frames.emplace_back(stem + std::to_string(number));
	return frames;
}
