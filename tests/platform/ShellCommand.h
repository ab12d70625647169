#pragma once
#include <cstdio>
#include <string>

#include <sys/wait.h>

// Runs the command through the shell to its end and gives what it wrote to
// its standard output. The exit code; 128 + the signal for one a signal
// ended, as a shell reports it; -1 when no shell could be started.
inline int RunShellCommand(const std::string& command, std::string& output)
{
	FILE* pPipe = ::popen(command.c_str(), "r");
	if (!pPipe)
		return -1;
	char buffer[512];
	for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), pPipe)) > 0;)
		output.append(buffer, got);
	const int status = ::pclose(pPipe);
	if (status == -1)
		return -1;
	return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
