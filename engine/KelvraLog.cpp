#include "engine/KelvraLog.h"

#include "engine/KelvraUtilities.h"
#include "platform/ExclusiveFile.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/StandardError.h"
#include "platform/SystemError.h"

#include <cerrno>
#include <ctime>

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

// An entry stamped with the local time it is written at.
std::string FormatEntryNow(const char* level, const std::string& message)
{
	const std::tm now = LocalNow();
	return CKelvraLog::FormatEntry(level, message, now.tm_hour, now.tm_min, now.tm_sec, now.tm_mday, now.tm_mon + 1,
	                               now.tm_year + 1900);
}

// No folder of ours holds this many log files of one day.
constexpr unsigned kMaxNumberedLogNames = 1000;

// "name.txt" as "name.<number>.txt": the file keeps the ending it opens with.
std::string NumberedName(const std::string& path, unsigned number)
{
	const size_t separator = path.find_last_of("/\\");
	const size_t dot = path.rfind('.');
	const size_t at = dot == std::string::npos || (separator != std::string::npos && dot < separator) ? path.size() : dot;
	return path.substr(0, at) + "." + std::to_string(number) + path.substr(at);
}

// The words of the Warning that starts a file beside a refused name.
std::string WhyNameIsRefused(EWriteOpen refusal)
{
	switch (refusal)
	{
	case eWriteNameIsLink: return "is a link, which the log never writes through";
	case eWriteHasOtherLinks: return "has another link to it, which the log never writes through";
	default: return "is not a regular file";
	}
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
	if (m_hLogFile < 0 && !m_bLogFileUnusable)
		OpenLogFile();
	WriteEntry(FormatEntryNow(level, message));
}

void CKelvraLog::WriteEntry(const std::string& entry)
{
	// Appends go to the end even when another process writes the same file.
	int error = 0;
	if (m_hLogFile >= 0 && WriteToFile(m_hLogFile, entry, error))
		return;
	if (m_hLogFile >= 0 && !m_bWriteFailureTold)
	{
		m_bWriteFailureTold = true;
		WriteToStandardError("Unable to write to log file [" + MapPath(m_strLogFilePath) + "]: " +
		                     DescribeSystemError(error) + ". Entries that cannot be written go to standard error.\n");
	}
	// A log without a file never ends the program: a game with unsaved play
	// still has to reach its save.
	WriteToStandardError(entry);
}

std::string CKelvraLog::BuildFileName() const
{
	const std::string folder = FolderOrProgramFolder(m_strLogFolder);
	const std::tm now = LocalNow();
	const std::string application = m_strApplicationName.empty() ? "log" : m_strApplicationName;
	// The folder ends with its separator already.
	return FormatString("%s%s_%02u_%02u_%04u.txt", folder.c_str(), application.c_str(),
	                    static_cast<unsigned>(now.tm_mday), static_cast<unsigned>(now.tm_mon + 1),
	                    static_cast<unsigned>(now.tm_year + 1900));
}

void CKelvraLog::OpenLogFile()
{
	CreateFolderPath(FolderOrProgramFolder(m_strLogFolder));
	m_strLogFilePath = BuildFileName();
	// Write-through, so each entry is on disk even when the process dies next.
	EWriteOpen result = eWriteFailed;
	int error = 0;
	m_hLogFile = OpenFileForAppending(m_strLogFilePath, result, error);
	if (result == eWriteNameIsLink || result == eWriteHasOtherLinks || result == eWriteNotAFile)
		OpenBesideRefusedName(WhyNameIsRefused(result));
	else if (m_hLogFile < 0)
		GiveUpLogFile(error);
}

void CKelvraLog::OpenBesideRefusedName(const std::string& why)
{
	// A link at the day's name could lead the entries into any file the
	// player can write; the entries go to a new file beside it instead.
	const std::string refused = m_strLogFilePath;
	int error = 0;
	for (unsigned number = 2; number <= kMaxNumberedLogNames; ++number)
	{
		const std::string fresh = NumberedName(refused, number);
		m_hLogFile = CreateFileForAppending(fresh, error);
		if (m_hLogFile >= 0)
		{
			m_strLogFilePath = fresh;
			WriteEntry(FormatEntryNow("Warning", "The log file [" + MapPath(refused) + "] " + why +
			                                         "; the entries of this run are written to this file instead."));
			return;
		}
		if (error != EEXIST)
			break;
	}
	GiveUpLogFile(error);
}

void CKelvraLog::GiveUpLogFile(int error)
{
	m_bLogFileUnusable = true;
	WriteToStandardError("Unable to create log file [" + MapPath(m_strLogFilePath) +
	                     "]: " + DescribeSystemError(error) + ". Log entries go to standard error instead.\n");
}
