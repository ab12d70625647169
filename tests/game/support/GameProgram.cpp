/*
 * Starts the staged program as a child process, polls it for its exit code and gathers its log
 * text.
 */
#include "tests/game/support/GameProgram.h"

#include "platform/FileSystem.h"
#include "platform/SpawnProcess.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>

std::string StageFolder()
{
	const char* szStage = std::getenv("TAVROK_STAGE_DIR");
	return szStage ? szStage : "";
}

std::string ReadGameLog(const std::string& documents)
{
	const std::string folder = documents + "/My Games/Tavrok/logs";
	std::string all;
	for (const std::string& name : ListFolderFiles(folder))
	{
		std::string text;
		if (ReadWholeFile(folder + "/" + name, text))
			all += text;
	}
	return all;
}

CRunningProgram::~CRunningProgram()
{
	// The wait after the kill collects the child, which would otherwise stay behind as a zombie.
	if (m_pid > 0)
	{
		::kill(m_pid, SIGKILL);
		::waitpid(m_pid, nullptr, 0);
	}
}

bool CRunningProgram::Start(const std::vector<std::string>& words)
{
	return SpawnProcess("./tavrok", words, StageFolder(), &m_pid) == 0;
}

int CRunningProgram::PollExit()
{
	int status = 0;
	// WNOHANG makes waitpid return 0 while the child runs. Once it is collected, later polls
	// return the stored code.
	if (m_pid <= 0 || ::waitpid(m_pid, &status, WNOHANG) != m_pid)
		return m_pid <= 0 ? m_iExitCode : kStillRunning;
	m_pid = -1;
	// A child ended by SIGKILL, signal 9, gives 137.
	m_iExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	return m_iExitCode;
}
