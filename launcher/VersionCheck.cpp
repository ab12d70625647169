/*
 * Reads the installed version and fetches the latest one. A failed download arrives as an empty
 * body, which InterpretVersionsBody reports as unable to check.
 */
#include "launcher/VersionCheck.h"

#include "platform/FileVersion.h"

std::string BuildVersionsUrl(const std::string& webServer, int cacheBreaker)
{
	// A number not used before makes a new address, so a cache does not answer with an old copy.
	return webServer + kVersionsPath + "?" + std::to_string(cacheBreaker);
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
