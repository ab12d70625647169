/*
 * Turns the start-up words into options, judges the resolution and fills the engine configuration.
 * ReadGameCommandLine rejects nothing itself: an unusable size becomes 0, which HasValidResolution
 * turns down, and the summary of words is quoted by FormatResolutionProblem. FillEngineConfig
 * copies without checking, so the resolution has to be judged before its result is used.
 */
#include "game/CommandLine.h"

#include "engine/KelvraEngineConfig.h"

#include <limits>

namespace
{
// Above the uint32_t range, so a capped number still counts as too large, yet low enough that one
// more digit cannot overflow int64_t.
constexpr int64_t kReadLimit = 1000000000000LL;

bool StartsWith(std::string_view word, std::string_view prefix)
{
	return word.size() >= prefix.size() && word.substr(0, prefix.size()) == prefix;
}

// An oversized value is refused as 0, not clamped to the maximum.
uint32_t ToDisplaySize(int64_t value)
{
	return value >= 0 && value <= kMaxDisplaySize ? static_cast<uint32_t>(value) : 0;
}

// Values that do not fit become the maximum on either side, so -5 gives 4294967295, not 0.
uint32_t ToVolume(int64_t value)
{
	if (value < 0 || value > std::numeric_limits<uint32_t>::max())
		return std::numeric_limits<uint32_t>::max();
	return static_cast<uint32_t>(value);
}

bool IsBlank(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
}

// Stops at the first character that is no digit: " -7x" gives -7, and text without digits gives 0.
int64_t ReadLeadingInteger(std::string_view text)
{
	size_t at = 0;
	while (at < text.size() && IsBlank(text[at]))
		++at;
	bool bNegative = false;
	if (at < text.size() && (text[at] == '+' || text[at] == '-'))
	{
		bNegative = text[at] == '-';
		++at;
	}
	int64_t value = 0;
	for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
	{
		// Digits beyond the limit are passed over without being added.
		if (value < kReadLimit)
			value = value * 10 + (text[at] - '0');
	}
	if (value > kReadLimit)
		value = kReadLimit;
	return bNegative ? -value : value;
}

GameStartOptions ReadGameCommandLine(int argc, const char* const* argv)
{
	GameStartOptions options;
	for (int i = 1; i < argc; ++i)
	{
		if (!argv[i])
			continue;
		const std::string_view word = argv[i];
		options.m_bAnyWords = true;

		if (word == "-W")
			options.m_bFullscreen = false;
		if (word == "-D")
			options.m_bShowFrameRate = true;
		if (word == "-F")
			options.m_bUseOpenGL = true;

		// The four value prefixes are all 4 characters long, so one cut serves them: "-WW:800"
		// leaves "800", and a bare "-WW:" reads as 0. A repeated option keeps its last value.
		const std::string_view rest = word.size() > 4 ? word.substr(4) : std::string_view();
		if (StartsWith(word, "-WW:"))
			options.m_uiWidth = ToDisplaySize(ReadLeadingInteger(rest));
		else if (StartsWith(word, "-WH:"))
			options.m_uiHeight = ToDisplaySize(ReadLeadingInteger(rest));
		else if (StartsWith(word, "-VX:"))
			options.m_uiSFXVolume = ToVolume(ReadLeadingInteger(rest));
		else if (StartsWith(word, "-VM:"))
			options.m_uiMusicVolume = ToVolume(ReadLeadingInteger(rest));

		// Unknown words are recorded too: "-W" and "abc" give "-W__abc__".
		options.m_strSummary.append(word);
		options.m_strSummary.append("__");
	}
	return options;
}

bool HasValidResolution(const GameStartOptions& options)
{
	return options.m_bAnyWords && options.m_uiWidth != 0 && options.m_uiHeight != 0;
}

std::string FormatResolutionProblem(const GameStartOptions& options)
{
	return "Problem launching game, resolution information [" + options.m_strSummary + "] appears to be invalid!";
}

void FillEngineConfig(const GameStartOptions& options, IKelvraCallbacks* pCallbacks, CKelvraEngineConfig& config)
{
	config.m_uiWidth = options.m_uiWidth;
	config.m_uiHeight = options.m_uiHeight;
	config.m_bFullscreen = options.m_bFullscreen;
	config.m_strGameName = "Tavrok";
	config.m_strWindowTitle = "Tavrok";
	config.m_uiFramesPerSecond = 30;
	config.m_uiTicksPerSecond = 15;
	config.m_bShowFrameRate = options.m_bShowFrameRate;
	config.m_bUseOpenGL = options.m_bUseOpenGL;
	config.m_uiMusicVolume = options.m_uiMusicVolume;
	config.m_uiSFXVolume = options.m_uiSFXVolume;
	config.m_pCallbacks = pCallbacks;
}
