/*
 * Turns launch options into the game's command-line words and a resolution text into a width and
 * height. BuildGameArguments makes the words and JoinCommandLine flattens them.
 * ResolveGameResolution leaves the reading to ReadResolutionText and adds only the log entry that
 * fits its result.
 */
#include "launcher/GameCommandLine.h"

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/ParseNumber.h"

std::vector<std::string> BuildGameArguments(const GameLaunchOptions& options)
{
	std::vector<std::string> words;
	if (!options.m_bFullscreen)
		words.push_back("-W");
	if (options.m_bDebug)
		words.push_back("-D");
	// OpenGL is passed on only in full screen: a windowed start drops the option even when it is
	// set.
	if (options.m_bFullscreen && options.m_bForceOpenGL)
		words.push_back("-F");
	words.push_back("-WW:" + std::to_string(options.m_uiWidth));
	words.push_back("-WH:" + std::to_string(options.m_uiHeight));
	words.push_back("-VX:" + std::to_string(options.m_uiSFXVolume));
	words.push_back("-VM:" + std::to_string(options.m_uiMusicVolume));
	return words;
}

std::string JoinCommandLine(const std::vector<std::string>& words)
{
	std::string line;
	for (const std::string& word : words)
		line += word + " ";
	return line;
}

EResolutionText ReadResolutionText(const std::optional<std::string>& selected, uint32_t& width, uint32_t& height)
{
	// The defaults go in first, so each early return below leaves a usable size.
	width = kDefaultGameWidth;
	height = kDefaultGameHeight;
	if (!selected || selected->empty())
		return eResolutionUnreadable;
	std::vector<std::string> pieces;
	SplitString(pieces, *selected, 'x');
	if (pieces.size() != 2)
		return eResolutionNotTwoPieces;
	// Both numbers are parsed into locals, so one good half never gets out: "1280x0" gives 1024 by
	// 768, not 1280 by 768.
	uint32_t parsedWidth = 0;
	uint32_t parsedHeight = 0;
	if (!ParseDecimalU32(pieces[0], 65535, parsedWidth) || !ParseDecimalU32(pieces[1], 65535, parsedHeight) ||
	    parsedWidth == 0 || parsedHeight == 0)
		return eResolutionUnreadable;
	width = parsedWidth;
	height = parsedHeight;
	return eResolutionRead;
}

void ResolveGameResolution(const std::optional<std::string>& selected, uint32_t& width, uint32_t& height)
{
	switch (ReadResolutionText(selected, width, height))
	{
	case eResolutionRead:
		break;
	case eResolutionNotTwoPieces:
		CKelvraLog::GetInstance()->Warning("Unable to tokenise selected game resolution, setting to default.");
		break;
	case eResolutionUnreadable:
		CKelvraLog::GetInstance()->Warning("Unable to parse selected game resolution, setting to default.");
		break;
	}
}
