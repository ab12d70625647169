#pragma once
#include "launcher/HttpDownload.h"

#include <array>
#include <cstdint>
#include <string>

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

struct InstalledVersion
{
	bool m_bRead = false;
	VersionNumbers m_aiVersion {}; // 0.0.0.0 unless read
	std::string m_strText;         // the version, or "Error"
};

constexpr const char* kVersionsPath = "/downloads/versions/tavrok.txt";

// The versions address on the server with "?" and the cache-breaking number
// appended.
std::string BuildVersionsUrl(const std::string& webServer, int cacheBreaker);

// The body of the versions file: four '.'-separated numbers (0 to
// 2147483647), blanks allowed before each and after the last (so a closing
// line break does no harm). An empty body cannot be checked; another body,
// or four zeros, is an invalid response. The shown text is the version as
// parsed, never the body itself.
LatestVersion InterpretVersionsBody(const std::string& body);

// Negative, 0 or positive as a is older than, equal to or newer than b,
// part by part from major.
int CompareVersions(const VersionNumbers& a, const VersionNumbers& b);

// Download Update is offered when the installed version is older.
bool IsUpdateAvailable(const VersionNumbers& installed, const VersionNumbers& latest);

// The file version of the game program at the path.
InstalledVersion ReadInstalledVersion(const std::string& programPath);

// Downloads the versions file and interprets it.
LatestVersion CheckLatestVersion(const std::string& url, const DownloadLimits& limits,
                                 const std::atomic<bool>* cancel = nullptr);
