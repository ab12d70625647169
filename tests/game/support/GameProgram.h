#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

// The staged game program as the tests run it: from the stage folder
// (TAVROK_STAGE_DIR), as the launcher starts it.

// The stage folder, empty when the test environment names none.
std::string StageFolder();

// The text of every log file the program has written under the documents
// folder (its home folder is "My Games/Tavrok" there).
std::string ReadGameLog(const std::string& documents);

// A started program that is ended if the test leaves it running.
class CRunningProgram
{
public:
	CRunningProgram() = default;
	~CRunningProgram();
	CRunningProgram(const CRunningProgram&) = delete;
	CRunningProgram& operator=(const CRunningProgram&) = delete;

	// Starts ./tavrok in the stage folder with the words.
	bool Start(const std::vector<std::string>& words);
	// The exit code once it has ended (128 + the signal for a killed one),
	// or kStillRunning while it runs.
	int PollExit();
	bool HasEnded() const { return m_pid <= 0; }
	// The running program's process id, 0 once it has ended.
	long GetProcessId() const { return m_pid > 0 ? m_pid : 0; }
	int ExitCode() const { return m_iExitCode; }

	static constexpr int kStillRunning = -1000;

private:
	pid_t m_pid = -1;
	int m_iExitCode = kStillRunning;
};
