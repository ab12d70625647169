/*
 * Runs an Xvfb process for as long as one object lives. Start hands the server the write end of a
 * pipe as descriptor 3, waits for the display number to come back through it and makes the name
 * that clients connect with. The arrival of that number doubles as the sign that the server is
 * ready. The stored pid ties the two halves together: the destructor ends and reaps whatever Start
 * spawned.
 */
#include "tests/e2e/TestDisplayServer.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
// The descriptor the server writes its display number to once it is ready.
constexpr int kDisplayDescriptor = 3;
constexpr int kStartTimeoutMilliseconds = 30000;
}

CTestDisplayServer::~CTestDisplayServer()
{
	// With a pid of -1, kill would signal every process the user may signal, so nothing is sent
	// unless a server was spawned.
	if (m_pid > 0)
	{
		::kill(m_pid, SIGTERM);
		::waitpid(m_pid, nullptr, 0);
	}
}

bool CTestDisplayServer::Start(int width, int height)
{
	int pipeEnds[2];
	if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
	{
		m_strError = std::string("no pipe: ") + std::strerror(errno);
		return false;
	}
	const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
	std::vector<std::string> words{"Xvfb", "-displayfd", std::to_string(kDisplayDescriptor), "-screen", "0", screen,
	                               "-nolisten", "tcp", "-noreset"};
	std::vector<char*> argv;
	for (std::string& word : words)
		argv.push_back(word.data());
	argv.push_back(nullptr);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	// The duplicate keeps no close-on-exec flag: the server inherits it.
	posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], kDisplayDescriptor);
	posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
	const int spawned = ::posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	::close(pipeEnds[1]);
	if (spawned != 0)
	{
		// The spawn call returns its error number instead of setting errno, and the pid is reset
		// so that the destructor leaves it alone.
		m_pid = -1;
		::close(pipeEnds[0]);
		m_strError = std::string("Xvfb did not start: ") + std::strerror(spawned);
		return false;
	}

	std::string number;
	pollfd ready{pipeEnds[0], POLLIN, 0};
	// The number may come in pieces, so only the newline completes it. A server that dies early
	// ends the loop with a read of 0, because the parent's write end is already closed.
	while (number.empty() || number.back() != '\n')
	{
		if (::poll(&ready, 1, kStartTimeoutMilliseconds) <= 0)
			break;
		char buffer[16];
		const ssize_t got = ::read(pipeEnds[0], buffer, sizeof(buffer));
		if (got <= 0)
			break;
		number.append(buffer, static_cast<size_t>(got));
	}
	::close(pipeEnds[0]);
	if (number.empty() || number.back() != '\n')
	{
		m_strError = "Xvfb gave no display number";
		return false;
	}
	number.pop_back();
	m_strName = ":" + number;
	return true;
}
