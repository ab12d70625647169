#pragma once
#include <mutex>
#include <string>

// The process-wide log: one text file per application and day, appended to
// by any thread. Created on first use and never destroyed.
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
	// the process with a non-zero exit code. Never returns.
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

	// The exit code of a process ended by a critical error or a log file that
	// cannot be created.
	static constexpr int kFailureExitCode = 3;

private:
	CKelvraLog() = default;

	void Append(const char* level, const std::string& message);
	void OpenLogFile();               // with m_csLock held
	std::string BuildFileName() const; // with m_csLock held

	int m_hLogFile = -1;
	std::string m_strLogFolder;
	std::string m_strApplicationName;
	std::string m_strLogFilePath;
	mutable std::mutex m_csLock;
};
