/*
 * Parses, formats and compares four-part versions. InterpretVersionsBody splits the body and gives
 * each piece to ParseVersionPiece; a single bad piece makes the whole response invalid.
 */
#include "launcher/VersionText.h"

#include "engine/KelvraUtilities.h"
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
	// The INT32_MAX limit keeps the cast below from changing the value.
	if (!ParseDecimalU32(piece, INT32_MAX, parsed))
		return false;
	value = static_cast<int32_t>(parsed);
	return true;
}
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

std::string FormatVersion(const VersionNumbers& version)
{
	return FormatString("%d.%d.%d.%d", version[0], version[1], version[2], version[3]);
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
