#pragma once
#include <string>
#include <sys/types.h>

// An X server of the test's own (Xvfb), so that a path reading its window's
// pixels and moving the pointer shares the display with no other test and
// may run beside them. The server picks a free display number itself.
class CTestDisplayServer
{
public:
	CTestDisplayServer() = default;
	~CTestDisplayServer();
	CTestDisplayServer(const CTestDisplayServer&) = delete;
	CTestDisplayServer& operator=(const CTestDisplayServer&) = delete;

	// Starts the server with one screen of the size and waits until it takes
	// clients; false (with the reason in GetError) when it did not start.
	bool Start(int width, int height);
	// ":N" once started.
	const std::string& GetName() const { return m_strName; }
	const std::string& GetError() const { return m_strError; }

private:
	pid_t m_pid = -1;
	std::string m_strName;
	std::string m_strError;
};
