#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct CKelvraEngineConfig;
class IKelvraCallbacks;

// What the game's command line asks for. The launcher writes the words;
// they may come in any order, a later word of a kind overriding an earlier
// one:
//   "-W"  windowed (full screen otherwise)
//   "-D"  the frame-rate overlay
//   "-F"  an OpenGL display (full screen only)
//   "-WW:" and "-WH:" the display width and height in pixels
//   "-VX:" and "-VM:" the sound-effect and music volumes, 0 to 10
struct GameStartOptions
{
	bool m_bFullscreen = true;
	bool m_bShowFrameRate = false;
	bool m_bUseOpenGL = false;
	uint32_t m_uiWidth = 0;  // 0: not given, which fails the start
	uint32_t m_uiHeight = 0;
	uint32_t m_uiSFXVolume = 10;
	uint32_t m_uiMusicVolume = 10;
	// Every word read, recognised or not, each followed by "__"; shown when
	// the start fails.
	std::string m_strSummary;
	bool m_bAnyWords = false;
};

// The largest display width or height a start accepts.
constexpr uint32_t kMaxDisplaySize = 65535;

// Reads the words after the program's path (argv[1] on; argv[0] is never
// looked at). A number is read as the C library's atoi reads it: leading
// blanks, an optional sign, the digits up to the first other character;
// none gives 0. A width or height that is negative or above kMaxDisplaySize
// counts as not given (0); a volume that is negative or does not fit is kept
// out of range, so that the engine puts both volumes back to 10.
GameStartOptions ReadGameCommandLine(int argc, const char* const* argv);

// The atoi-like reading of a number, held within +-10^12 instead of
// overflowing.
int64_t ReadLeadingInteger(std::string_view text);

// The start needs words and a width and a height that are not 0.
bool HasValidResolution(const GameStartOptions& options);

// "Problem launching game, resolution information [...] appears to be
// invalid!" with the summary between the brackets.
std::string FormatResolutionProblem(const GameStartOptions& options);

// The engine configuration the options ask for, with the game's name, title
// and rates.
void FillEngineConfig(const GameStartOptions& options, IKelvraCallbacks* pCallbacks, CKelvraEngineConfig& config);
