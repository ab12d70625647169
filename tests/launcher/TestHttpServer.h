#pragma once
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 for the version-check tests. Each request's
// path, without its query, picks a reply; an unknown path gets 404.
class CTestHttpServer
{
public:
	struct Reply
	{
		int m_iStatus = 200;
		std::string m_strBody;
		bool m_bSendLength = true; // without it the body ends with the connection
		bool m_bNeverAnswer = false;
	};

	CTestHttpServer();
	~CTestHttpServer();
	CTestHttpServer(const CTestHttpServer&) = delete;
	CTestHttpServer& operator=(const CTestHttpServer&) = delete;

	// Set before the first request.
	void AddReply(const std::string& path, const Reply& reply) { m_mapReplies[path] = reply; }

	// "http://127.0.0.1:<port>"
	std::string BaseUrl() const;

	int RequestCount() const { return m_iRequests.load(); }

	// A local port that refuses connections.
	static int ClosedPort();

private:
	void Serve();
	void Answer(int client);

	int m_iListen = -1;
	int m_iStopPipe[2] = {-1, -1};
	int m_iPort = 0;
	std::map<std::string, Reply> m_mapReplies;
	std::vector<int> m_vecHeldClients;
	std::atomic<int> m_iRequests {0};
	std::thread m_thread;
};
