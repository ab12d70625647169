#pragma once
#include <mutex>
#include <string>

// The process-wide log: one text file per application and day, appended to
// by any thread. Created on first use and never destroyed.
//
// A link, a file with another link to it or anything but a file at the
// day's name is never written through: the entries go to a new file beside
// it, whose first entry names what was found. When no file can be made, or a write fails, the entries go to
// standard error and the program goes on; the reason is said there once.
//
// Messages are plain data: they are written as they stand and never used as
// a format. Build them with FormatString first where values go in.
class CKelvraLog
{
public:
	static CKelvraLog* GetInstance();

	// Appends a backslash when the folder is not empty and lacks one. An empty
	// folder puts the file next to the program.
	void SetLogFolder(const std::string& folder);
	void SetApplicationName(const std::string& name);

	void Error(const std::string& message);
	void Warning(const std::string& message);
	void Info(const std::string& message);

	// Appends a "Critical Error" entry, shows the critical-error box and ends
	// the process with kFailureExitCode. Never returns.
	[[noreturn]] void CriticalError(const std::string& message);

	// The path of the file entries go to (the file of the day the first entry
	// was written on, once one has been).
	std::string GetLogFilePath() const;

	// The level word, time stamp and message laid out as one entry.
	static std::string FormatEntry(const std::string& level, const std::string& message,
	                               unsigned hour, unsigned minute, unsigned second,
	                               unsigned day, unsigned month, unsigned year);

	// The text of the critical-error box for a message.
	std::string FormatCriticalErrorText(const std::string& message) const;

	// The folder of the home folder the game and the launcher keep their
	// logs in.
	static constexpr const char* kLogFolderName = "logs";

	// The exit code of a process ended by a critical error, or by a start
	// that finds it cannot make its log and saves folders.
	static constexpr int kFailureExitCode = 3;

private:
	CKelvraLog() = default;

	// All of these with m_csLock held.
	void Append(const char* level, const std::string& message);
	void WriteEntry(const std::string& entry);
	void OpenLogFile();
	void OpenBesideRefusedName(const std::string& why);
	void GiveUpLogFile(int error);
	std::string BuildFileName() const;

	int m_hLogFile = -1;
	std::string m_strLogFolder;
	std::string m_strApplicationName;
	std::string m_strLogFilePath;
	// The file could not be made: every entry goes to standard error, and
	// the reason was said there once.
	bool m_bLogFileUnusable = false;
	bool m_bWriteFailureTold = false;
	mutable std::mutex m_csLock;
};
