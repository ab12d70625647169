#include "engine/KelvraEngine.h"

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/ExclusiveFile.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"

#include <allegro5/allegro_image.h>

#include <cerrno>
#include <ctime>

namespace
{
constexpr const char* kUnnamedGame = "UNNAMED GAME";

std::string GetScreenshotFolder(const std::string& gameName)
{
	return GetHomeFolder(gameName.empty() ? std::string(kUnnamedGame) : gameName) + "screenshots\\";
}

void ReportUnsavedScreenshot(const std::string& path, const std::string& reason)
{
	CKelvraLog::GetInstance()->Error("Unable to save screenshot [" + MapPath(path) + "]: " + reason);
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
	// Before the display exists there is nothing to take.
	ALLEGRO_BITMAP* pTarget = m_pDisplay ? al_get_target_bitmap() : nullptr;
	if (!pTarget)
		return false;

	// The whole folder path is made, so that a screenshot taken before the
	// log has made the home folder is not lost.
	CreateFolderPath(GetScreenshotFolder(m_strGameName));

	// Made exclusively: a screenshot of the same second is never replaced,
	// and a link planted at the name is never written through.
	const std::string path = GetScreenshotPath();
	int error = 0;
	const int handle = CreateFileExclusively(path, error);
	if (handle < 0)
	{
		ReportUnsavedScreenshot(path, error == EEXIST ? std::string("a file or link of that name is already there")
		                                              : DescribeSystemError(error));
		return false;
	}
	ALLEGRO_FILE* pFile = al_fopen_fd(handle, "wb");
	if (!pFile)
	{
		CloseFile(handle);
		DeleteFilePath(path);
		ReportUnsavedScreenshot(path, "the file could not be opened for writing");
		return false;
	}
	const bool bWritten = al_save_bitmap_f(pFile, ".png", pTarget);
	const bool bClosed = al_fclose(pFile);
	if (bWritten && bClosed)
		return true;
	// The name this call made holds only a part of an image.
	DeleteFilePath(path);
	ReportUnsavedScreenshot(path, "the image could not be written");
	return false;
}
