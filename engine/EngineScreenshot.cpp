#include "engine/KelvraEngine.h"

#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"

#include <allegro5/allegro_image.h>

#include <ctime>

namespace
{
constexpr const char* kUnnamedGame = "UNNAMED GAME";

std::string GetScreenshotFolder(const std::string& gameName)
{
	return GetHomeFolder(gameName.empty() ? std::string(kUnnamedGame) : gameName) + "screenshots\\";
}
}

std::string CKelvraEngine::GetScreenshotPath() const
{
	const std::string folder = GetScreenshotFolder(m_strGameName);
	const std::time_t now = std::time(nullptr);
	std::tm utc {};
	gmtime_r(&now, &utc);
	return FormatString("%s%u%u%u-%u%u%u.png", folder.c_str(), static_cast<unsigned>(utc.tm_mday),
	                    static_cast<unsigned>(utc.tm_mon + 1), static_cast<unsigned>(utc.tm_year + 1900),
	                    static_cast<unsigned>(utc.tm_hour), static_cast<unsigned>(utc.tm_min),
	                    static_cast<unsigned>(utc.tm_sec));
}

bool CKelvraEngine::SaveScreenshot()
{
	if (m_strGameName.empty())
		m_strGameName = kUnnamedGame;

	// The whole folder path is made, so that a screenshot taken before the
	// log has made the home folder is not lost.
	CreateFolderPath(GetScreenshotFolder(m_strGameName));

	const std::string path = GetScreenshotPath();
	if (FileExists(path))
		return false;
	if (!m_pDisplay)
		return false;
	ALLEGRO_BITMAP* pTarget = al_get_target_bitmap();
	if (!pTarget)
		return false;
	return al_save_bitmap(MapPath(path).c_str(), pTarget);
}
