#pragma once
#include <array>
#include <cstdint>
#include <string>

// The version check's values and the text of the versions file, apart from
// the download and the program's file version so that they can be read and
// tested without a connection.

// A version as the dialog holds it: major, minor, build, revision.
using VersionNumbers = std::array<int32_t, 4>;

enum ELatestVersionState
{
	eLatestUnableToCheck,
	eLatestInvalidResponse,
	eLatestValid,
};

struct LatestVersion
{
	ELatestVersionState m_eState = eLatestUnableToCheck;
	VersionNumbers m_aiVersion {}; // 0.0.0.0 unless valid
	std::string m_strText;         // what the latest-version text shows
};

// The body of the versions file: four '.'-separated numbers (0 to
// 2147483647), blanks allowed before each and after the last (so a closing
// line break does no harm). An empty body cannot be checked; another body,
// or four zeros, is an invalid response. The shown text is the version as
// parsed, never the body itself.
LatestVersion InterpretVersionsBody(const std::string& body);

// The four numbers in decimal joined by '.'.
std::string FormatVersion(const VersionNumbers& version);

// Negative, 0 or positive as a is older than, equal to or newer than b,
// part by part from major.
int CompareVersions(const VersionNumbers& a, const VersionNumbers& b);

// Download Update is offered when the installed version is older.
bool IsUpdateAvailable(const VersionNumbers& installed, const VersionNumbers& latest);
