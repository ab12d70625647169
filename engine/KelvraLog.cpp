#include "engine/KelvraLog.h"

#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"

#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace
{
std::tm LocalNow()
{
	const std::time_t now = std::time(nullptr);
	std::tm local {};
	localtime_r(&now, &local);
	return local;
}

// An empty log folder puts the file next to the program.
std::string FolderOrProgramFolder(const std::string& folder)
{
	return folder.empty() ? GetProgramFolder() : folder;
}
}

CKelvraLog* CKelvraLog::GetInstance()
{
	// Never destroyed: worker threads may still log while the process ends.
	static CKelvraLog* s_pInstance = new CKelvraLog();
	return s_pInstance;
}

void CKelvraLog::SetLogFolder(const std::string& folder)
{
	std::lock_guard<std::mutex> lock(m_csLock);
	m_strLogFolder = folder;
	if (!m_strLogFolder.empty() && m_strLogFolder.back() != '\\')
		m_strLogFolder += '\\';
}

void CKelvraLog::SetApplicationName(const std::string& name)
{
	std::lock_guard<std::mutex> lock(m_csLock);
	m_strApplicationName = name;
}

void CKelvraLog::Error(const std::string& message)
{
	Append("Error", message);
}

void CKelvraLog::Warning(const std::string& message)
{
	Append("Warning", message);
}

void CKelvraLog::Info(const std::string& message)
{
	Append("Info", message);
}

void CKelvraLog::CriticalError(const std::string& message)
{
	Append("Critical Error", message);
	ShowPlatformMessageBox("Critical Error", FormatCriticalErrorText(message));
	ExitProcessNow(kFailureExitCode);
}

std::string CKelvraLog::GetLogFilePath() const
{
	std::lock_guard<std::mutex> lock(m_csLock);
	return m_strLogFilePath.empty() ? BuildFileName() : m_strLogFilePath;
}

std::string CKelvraLog::FormatEntry(const std::string& level, const std::string& message,
                                    unsigned hour, unsigned minute, unsigned second,
                                    unsigned day, unsigned month, unsigned year)
{
	// The message goes in as data, so a '%' in it stays a '%'.
	return FormatString("%s %02u:%02u:%02u %02u/%02u/%04u:\r\n%s\r\n\r\n", level.c_str(), hour,
	                    minute, second, day, month, year, message.c_str());
}

std::string CKelvraLog::FormatCriticalErrorText(const std::string& message) const
{
	std::string application;
	{
		std::lock_guard<std::mutex> lock(m_csLock);
		application = m_strApplicationName.empty() ? "the application" : m_strApplicationName;
	}
	return "A error has occured and " + application + " needs to close.\n\n\"" + message +
	       "\"\n\nPlease consult the log file for more information.";
}

void CKelvraLog::Append(const char* level, const std::string& message)
{
	std::lock_guard<std::mutex> lock(m_csLock);
	if (m_hLogFile < 0)
		OpenLogFile();
	const std::tm now = LocalNow();
	const std::string entry = FormatEntry(level, message, now.tm_hour, now.tm_min, now.tm_sec,
	                                      now.tm_mday, now.tm_mon + 1, now.tm_year + 1900);
	// Appends go to the end even when another process writes the same file.
	// A failed write is ignored: there is nowhere left to report it.
	const ssize_t written = ::write(m_hLogFile, entry.data(), entry.size());
	(void)written;
}

std::string CKelvraLog::BuildFileName() const
{
	const std::string folder = FolderOrProgramFolder(m_strLogFolder);
	const std::tm now = LocalNow();
	const std::string application = m_strApplicationName.empty() ? "log" : m_strApplicationName;
	return FormatString("%s\\%s_%02u_%02u_%04u.txt", folder.c_str(), application.c_str(),
	                    static_cast<unsigned>(now.tm_mday), static_cast<unsigned>(now.tm_mon + 1),
	                    static_cast<unsigned>(now.tm_year + 1900));
}

void CKelvraLog::OpenLogFile()
{
	CreateFolderPath(FolderOrProgramFolder(m_strLogFolder));
	m_strLogFilePath = BuildFileName();
	// Write-through, so each entry is on disk even when the process dies next.
	m_hLogFile = ::open(MapPath(m_strLogFilePath).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_DSYNC, 0644);
	if (m_hLogFile < 0)
	{
		ShowPlatformMessageBox("Logging Error", "Unable to create log file!");
		ExitProcessNow(kFailureExitCode);
	}
}
