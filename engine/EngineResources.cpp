/*
 * Loads images, sounds, music and fonts into one table per kind and turns handles back into
 * objects. A handle is the position in its table plus one, so 0 can stand for failure, and entries
 * must never be removed or reordered while handles are in use. As the tables are separate, the
 * same number can name both an image and a sound. A handle outside its table raises the fatal
 * error and gives null, which callers have to test for.
 */
#include "engine/KelvraEngine.h"

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"

#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>

namespace
{
// A handle from 1 to the table's size, as an index; false otherwise.
template <typename Table>
bool ToIndex(const Table& table, uint32_t handle, size_t& index)
{
	// In a table of 3, handles 1 to 3 become indexes 0 to 2, while 0 and 4 are refused.
	if (handle == 0 || handle > table.size())
		return false;
	index = handle - 1;
	return true;
}
}

uint32_t CKelvraEngine::LoadResource(const std::string& path)
{
	// The shortest useful path is one character plus a four-character extension, such as a.png.
	// Anything shorter returns 0 without a fatal error.
	if (path.size() < 5)
		return 0;
	const std::string failure = "Unable to load [" + path + "] !";
	const std::string file = MapPath(path);

	// The extension test is case-sensitive: a name ending in .PNG matches no branch and ends in
	// the fatal error below.
	if (path.ends_with(".png"))
	{
		// Image handles from 10000 up name animations, so a larger table
		// would hand out handles that draw something else.
		if (m_vecBitmaps.size() >= CKelvraAnimationTable::kFirstTransientHandle - 1)
		{
			CKelvraLog::GetInstance()->Error("LoadResource failed because the image table already holds 9999 images");
			FatalError(failure);
			return 0;
		}
		ALLEGRO_BITMAP* pBitmap = al_load_bitmap(file.c_str());
		if (!pBitmap)
		{
			FatalError(failure);
			return 0;
		}
		// Pixels of exactly this colour become transparent.
		al_convert_mask_to_alpha(pBitmap, al_map_rgb(0, 255, 254));
		m_vecBitmaps.push_back(pBitmap);
		return static_cast<uint32_t>(m_vecBitmaps.size());
	}
	if (path.ends_with(".wav"))
	{
		ALLEGRO_SAMPLE* pSample = al_load_sample(file.c_str());
		if (!pSample)
		{
			FatalError(failure);
			return 0;
		}
		m_vecSamples.push_back(pSample);
		return static_cast<uint32_t>(m_vecSamples.size());
	}
	if (path.ends_with(".ogg"))
	{
		// Nothing is opened here, so a missing music file goes unnoticed until PlayMusic loads the
		// stream. The record is held by unique_ptr so that its address, which m_pCurrentMusic may
		// hold, survives growth of the table.
		auto pMusic = std::make_unique<MusicInfo>();
		pMusic->m_strPath = path;
		m_vecMusic.push_back(std::move(pMusic));
		return static_cast<uint32_t>(m_vecMusic.size());
	}
	FatalError(failure);
	return 0;
}

uint32_t CKelvraEngine::LoadFont(const std::string& path, int size)
{
	if (path.size() < 5)
		return 0;
	const std::string failure = "Unable to load font [" + path + "] !";
	if (!path.ends_with(".ttf"))
	{
		FatalError(failure);
		return 0;
	}
	ALLEGRO_FONT* pFont = al_load_ttf_font(MapPath(path).c_str(), size, 0);
	if (!pFont)
		FatalError(failure);
	// A font that failed still takes its handle, so that the handles of the
	// fonts loaded after it stay as the caller counts them.
	m_vecFonts.push_back(pFont);
	return static_cast<uint32_t>(m_vecFonts.size());
}

// A handle names a registered animation, a running copy or a plain image. For the first two, the
// current frame supplies a second handle, which is looked up among the images only, so an
// animation can't have another animation as a frame.
ALLEGRO_BITMAP* CKelvraEngine::GetBitmap(uint32_t handle)
{
	const Animation* pAnimation = nullptr;
	size_t index = 0;

	if (CKelvraAnimationTable::IsRegisteredHandle(handle))
	{
		Animation* pRegistered = m_animations.FindRegistered(handle);
		if (!pRegistered)
		{
			FatalError("Requested invalid graphics resource");
			return nullptr;
		}
		m_animations.MarkDrawn(pRegistered);
		pAnimation = pRegistered;
	}
	else if (CKelvraAnimationTable::IsTransientHandle(handle))
	{
		pAnimation = m_animations.FindTransient(handle);
		if (!pAnimation)
		{
			CKelvraLog::GetInstance()->Error(
			    FormatString("Unable to lookup transient animation handle, requested animation ID [%u] does not "
			                 "appear to exist in the transient animations collection.",
			                 handle));
			FatalError("Requested invalid graphics resource");
			return nullptr;
		}
	}
	else if (!ToIndex(m_vecBitmaps, handle, index))
	{
		CKelvraLog::GetInstance()->Error(
		    FormatString("Unable to lookup image resource handle, requested ID [%u] does not appear to exist in the "
		                 "graphic resources collection which has [%u] elements.",
		                 handle, static_cast<unsigned>(m_vecBitmaps.size())));
		FatalError("Requested invalid graphics resource");
		return nullptr;
	}

	if (pAnimation)
	{
		// The frame index is tested first so that m_vecFrames is not read past its end. An
		// animation without frames fails here, since 0 >= 0.
		if (pAnimation->m_uiCurrentFrame >= pAnimation->m_vecFrames.size() ||
		    !ToIndex(m_vecBitmaps, pAnimation->m_vecFrames[pAnimation->m_uiCurrentFrame], index))
		{
			FatalError("Requested invalid graphics resource");
			return nullptr;
		}
	}
	return m_vecBitmaps[index];
}

ALLEGRO_SAMPLE* CKelvraEngine::GetSample(uint32_t handle)
{
	size_t index = 0;
	if (!ToIndex(m_vecSamples, handle, index))
	{
		FatalError("Requested invalid sound resource");
		return nullptr;
	}
	return m_vecSamples[index];
}

MusicInfo* CKelvraEngine::GetMusicInfo(uint32_t handle)
{
	size_t index = 0;
	if (!ToIndex(m_vecMusic, handle, index))
	{
		FatalError("Requested invalid sound resource");
		return nullptr;
	}
	return m_vecMusic[index].get();
}

ALLEGRO_FONT* CKelvraEngine::GetFont(uint32_t handle)
{
	size_t index = 0;
	if (!ToIndex(m_vecFonts, handle, index))
	{
		FatalError("Requested invalid font resource");
		return nullptr;
	}
	// Null for a font that failed to load; no second error is raised for it.
	return m_vecFonts[index];
}

AnimationRegistration CKelvraEngine::CreateAnimation(bool loop)
{
	return m_animations.CreateAnimation(loop);
}

uint32_t CKelvraEngine::StartTransientAnimation(uint32_t registeredHandle, IKelvraAnimationObserver* pObserver)
{
	return m_animations.StartTransientAnimation(registeredHandle, pObserver);
}

void CKelvraEngine::AdvanceAnimations()
{
	m_animations.AdvanceAll();
}
