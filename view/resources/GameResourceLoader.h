#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class CKelvraEngine;
struct Animation;
struct TileGuidePixels;

// What kind of load a catalogue entry made.
enum EResourceLoadKind : uint32_t
{
	eResourceLoadFont,
	eResourceLoadSample,
	eResourceLoadMusic,
	eResourceLoadImage,
	eResourceLoadAnimation,
};

// One load of the catalogue, named by the file's base name (the folder and
// the extension follow from the kind).
struct ResourceLoad
{
	EResourceLoadKind m_eKind = eResourceLoadImage;
	std::string m_strName;                  // empty for an animation
	int m_iPointSize = 0;                   // fonts
	uint32_t m_uiTicksPerFrame = 0;         // animations
	bool m_bLoop = false;                   // animations
	std::vector<std::string> m_vecFrames;   // animations: frame files in play order
	std::vector<uint32_t> m_vecFrameHandles; // animations: the image of each frame
	uint32_t m_uiHandle = 0;
};

// Told of every load the catalogue makes, in order; for tests and tools.
class IResourceLoadObserver
{
public:
	virtual ~IResourceLoadObserver() = default;
	virtual void OnResourceLoaded(const ResourceLoad& load) = 0;
};

// One frame of an animation being built: a file to load, or an image the
// catalogue has already loaded (its handle is then appended again).
struct AnimationFrame
{
	AnimationFrame(const char* szName) : m_strName(szName) {}
	AnimationFrame(std::string strName) : m_strName(std::move(strName)) {}
	AnimationFrame(const char* szName, uint32_t uiLoadedHandle) : m_strName(szName), m_uiLoadedHandle(uiLoadedHandle) {}

	std::string m_strName;
	uint32_t m_uiLoadedHandle = 0; // 0: load the file
};

// Loads the catalogue's files through the engine by base name: images from
// "res\", samples and music from "sfx\", the font from "res\".
class CGameResourceLoader
{
public:
	CGameResourceLoader(CKelvraEngine& engine, IResourceLoadObserver* pObserver);

	uint32_t Font(const std::string& name, int pointSize);
	uint32_t Sample(const std::string& name);
	uint32_t Music(const std::string& name);
	uint32_t Image(const std::string& name);
	// Registers an animation and fills it with its frames in play order. A
	// file named twice in one sequence is loaded once and its handle
	// appended again.
	uint32_t Animation(uint32_t ticksPerFrame, bool bLoop, const std::vector<AnimationFrame>& frames);

	// Copies the red channel of an image; the image is locked for the copy
	// only. Leaves the record empty when the image is missing.
	void ReadRedChannel(uint32_t imageHandle, TileGuidePixels& pixels);

private:
	uint32_t LoadImageFile(const std::string& name);
	// Tells the observer of the load; the load's handle.
	uint32_t Report(ResourceLoad&& load);

	CKelvraEngine& m_engine;
	IResourceLoadObserver* m_pObserver = nullptr;
};

// The frames stem + number for each number, in the order given.
std::vector<AnimationFrame> NumberedFrames(const std::string& stem, std::initializer_list<int> numbers);

// Appends a frame to an animation the engine has registered.
void AddAnimationFrame(Animation* pAnimation, uint32_t handle);
