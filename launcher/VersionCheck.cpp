#include "launcher/VersionCheck.h"

#include "engine/KelvraUtilities.h"
#include "platform/FileVersion.h"
#include "platform/ParseNumber.h"

#include <climits>
#include <string_view>
#include <vector>

namespace
{
bool IsBlank(char c)
{
	return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool ParseVersionPiece(std::string_view piece, bool allowTrailingBlanks, int32_t& value)
{
	while (!piece.empty() && IsBlank(piece.front()))
		piece.remove_prefix(1);
	if (allowTrailingBlanks)
	{
		while (!piece.empty() && IsBlank(piece.back()))
			piece.remove_suffix(1);
	}
	uint32_t parsed = 0;
	if (!ParseDecimalU32(piece, INT32_MAX, parsed))
		return false;
	value = static_cast<int32_t>(parsed);
	return true;
}

std::string FormatVersion(const VersionNumbers& version)
{
	return FormatString("%d.%d.%d.%d", version[0], version[1], version[2], version[3]);
}
}

std::string BuildVersionsUrl(const std::string& webServer, int cacheBreaker)
{
	return webServer + kVersionsPath + "?" + std::to_string(cacheBreaker);
}

LatestVersion InterpretVersionsBody(const std::string& body)
{
	LatestVersion latest;
	if (body.empty())
	{
		latest.m_strText = "Unable to check!";
		return latest;
	}
	latest.m_eState = eLatestInvalidResponse;
	latest.m_strText = "Invalid response!";

	std::vector<std::string> pieces;
	SplitString(pieces, body, '.');
	if (pieces.size() != 4)
		return latest;
	VersionNumbers parsed {};
	for (size_t i = 0; i < 4; ++i)
	{
		if (!ParseVersionPiece(pieces[i], i == 3, parsed[i]))
			return latest;
	}
	if (parsed == VersionNumbers {})
		return latest;
	latest.m_eState = eLatestValid;
	latest.m_aiVersion = parsed;
	latest.m_strText = FormatVersion(parsed);
	return latest;
}

int CompareVersions(const VersionNumbers& a, const VersionNumbers& b)
{
	for (size_t i = 0; i < 4; ++i)
	{
		if (a[i] != b[i])
			return a[i] < b[i] ? -1 : 1;
	}
	return 0;
}

bool IsUpdateAvailable(const VersionNumbers& installed, const VersionNumbers& latest)
{
	return CompareVersions(installed, latest) < 0;
}

InstalledVersion ReadInstalledVersion(const std::string& programPath)
{
	InstalledVersion installed;
	FileVersionNumbers fileVersion;
	if (!ReadFileVersion(programPath, fileVersion))
	{
		installed.m_strText = "Error";
		return installed;
	}
	installed.m_bRead = true;
	for (size_t i = 0; i < 4; ++i)
		installed.m_aiVersion[i] = fileVersion.m_aParts[i];
	installed.m_strText = FormatVersion(installed.m_aiVersion);
	return installed;
}

LatestVersion CheckLatestVersion(const std::string& url, const DownloadLimits& limits, const std::atomic<bool>* cancel)
{
	return InterpretVersionsBody(DownloadText(url, limits, cancel));
}
