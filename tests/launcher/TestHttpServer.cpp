/*
 * Serves canned replies over loopback from one background thread. The constructor opens the
 * listening socket and the stop pipe before it starts that thread, which polls both and handles
 * one client at a time. A connection carries a single request and is then closed or, for a reply
 * that is never to come, kept open. The destructor wakes the thread through the pipe and joins it
 * before closing the descriptors, so the held clients need no lock.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace
{
int ListenOnLoopback(int& port)
{
	const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (fd < 0)
		std::abort();
	sockaddr_in address {};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	// Port 0 lets the system pick a free port, so test runs side by side do not collide;
	// getsockname then tells which one it was.
	address.sin_port = 0;
	if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 16) != 0)
		std::abort();
	socklen_t length = sizeof(address);
	::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
	port = ntohs(address.sin_port);
	return fd;
}

void SendAll(int fd, const std::string& data)
{
	size_t sent = 0;
	while (sent < data.size())
	{
		// Without MSG_NOSIGNAL a client that has hung up would raise SIGPIPE and end the whole
		// test process.
		const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
		if (n <= 0)
			return; // the client gave up, as it should for an oversized body
		sent += static_cast<size_t>(n);
	}
}
}

CTestHttpServer::CTestHttpServer()
{
	m_iListen = ListenOnLoopback(m_iPort);
	if (::pipe2(m_iStopPipe, O_CLOEXEC) != 0)
		std::abort();
	m_thread = std::thread([this] { Serve(); });
}

CTestHttpServer::~CTestHttpServer()
{
	const char stop = 's';
	const ssize_t written = ::write(m_iStopPipe[1], &stop, 1);
	(void)written;
	m_thread.join();
	for (const int client : m_vecHeldClients)
		::close(client);
	::close(m_iListen);
	::close(m_iStopPipe[0]);
	::close(m_iStopPipe[1]);
}

std::string CTestHttpServer::BaseUrl() const
{
	return "http://127.0.0.1:" + std::to_string(m_iPort);
}

int CTestHttpServer::ClosedPort()
{
	int port = 0;
	const int fd = ListenOnLoopback(port);
	::close(fd);
	return port;
}

void CTestHttpServer::Serve()
{
	for (;;)
	{
		// The wait has no timeout, so with no client about, the stop pipe is what ends it.
		pollfd fds[2] = {{m_iListen, POLLIN, 0}, {m_iStopPipe[0], POLLIN, 0}};
		if (::poll(fds, 2, -1) < 0)
			continue;
		if (fds[1].revents)
			return;
		if (fds[0].revents & POLLIN)
		{
			const int client = ::accept4(m_iListen, nullptr, nullptr, SOCK_CLOEXEC);
			if (client >= 0)
				Answer(client);
		}
	}
}

void CTestHttpServer::Answer(int client)
{
	// A stalled client may block one receive or send for five seconds at most; the destructor's
	// join waits for that too.
	timeval timeout {5, 0};
	::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
	::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
	std::string request;
	char buffer[1024];
	while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384)
	{
		const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
		if (n <= 0)
			break;
		request.append(buffer, static_cast<size_t>(n));
	}
	++m_iRequests;
	// "GET /path?query HTTP/1.1"
	const size_t pathStart = request.find(' ');
	// For "GET /site/a?5 HTTP/1.1" the path runs from index 4 up to the "?", giving "/site/a".
	// With no blank at all, pathStart + 1 wraps to 0 and the check below yields an empty path.
	const size_t pathEnd = request.find_first_of(" ?", pathStart + 1);
	const std::string path = pathStart == std::string::npos || pathEnd == std::string::npos
		? std::string()
		: request.substr(pathStart + 1, pathEnd - pathStart - 1);

	Reply reply;
	if (const auto found = m_mapReplies.find(path); found != m_mapReplies.end())
		reply = found->second;
	else
		reply = Reply {404, "Not here", true, false};

	if (reply.m_bNeverAnswer)
	{
		// Closing the socket would end the client's wait, so it stays open until the destructor.
		m_vecHeldClients.push_back(client);
		return;
	}
	std::string head = "HTTP/1.1 " + std::to_string(reply.m_iStatus) + (reply.m_iStatus == 200 ? " OK" : " Error") +
	                   "\r\nContent-Type: text/plain\r\nConnection: close\r\n";
	if (reply.m_bSendLength)
		head += "Content-Length: " + std::to_string(reply.m_strBody.size()) + "\r\n";
	head += "\r\n";
	SendAll(client, head + reply.m_strBody);
	::shutdown(client, SHUT_WR);
	::close(client);
}
