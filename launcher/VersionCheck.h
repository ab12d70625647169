#pragma once
#include "launcher/HttpDownload.h"
#include "launcher/VersionText.h"

#include <string>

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

// The file version of the game program at the path.
InstalledVersion ReadInstalledVersion(const std::string& programPath);

// Downloads the versions file and interprets it.
LatestVersion CheckLatestVersion(const std::string& url, const DownloadLimits& limits,
                                 const std::atomic<bool>* cancel = nullptr);
