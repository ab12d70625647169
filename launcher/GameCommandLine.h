#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The options the game is started with.
struct GameLaunchOptions
{
	bool m_bFullscreen = false;
	bool m_bForceOpenGL = false;
	bool m_bDebug = false;
	uint32_t m_uiWidth = 1024;
	uint32_t m_uiHeight = 768;
	uint32_t m_uiSFXVolume = 10;
	uint32_t m_uiMusicVolume = 10;
};

constexpr uint32_t kDefaultGameWidth = 1024;
constexpr uint32_t kDefaultGameHeight = 768;

// The game's command-line words in their fixed order: "-W" when windowed,
// "-D" for the debug overlay, "-F" for OpenGL in full screen only, then
// "-WW:", "-WH:", "-VX:" and "-VM:" with their numbers.
std::vector<std::string> BuildGameArguments(const GameLaunchOptions& options);

// The words as one line, each followed by one space.
std::string JoinCommandLine(const std::vector<std::string>& words);

enum EResolutionText
{
	eResolutionRead,
	eResolutionNotTwoPieces, // the text does not split at 'x' into two pieces
	eResolutionUnreadable,   // no entry, an empty text, or a piece that is no size
};

// "WIDTHxHEIGHT" into the two sizes (each 1 to 65535); on any other result
// the sizes are the default 1024 by 768.
EResolutionText ReadResolutionText(const std::optional<std::string>& selected, uint32_t& width, uint32_t& height);

// As ReadResolutionText, writing the Warning of a text that cannot be used.
void ResolveGameResolution(const std::optional<std::string>& selected, uint32_t& width, uint32_t& height);
