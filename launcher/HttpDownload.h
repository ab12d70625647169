#pragma once
#include <atomic>
#include <cstddef>
#include <string>

struct DownloadLimits
{
	long m_lConnectTimeoutMs = 4000; // name look-up and connection
	long m_lTotalTimeoutMs = 10000;  // the whole transfer
	size_t m_uiMaxBytes = 64 * 1024; // a longer body is a failure, not cut
};

// The whole body of an HTTP(S) GET. Empty on every failure: no connection,
// a time-out, a status other than 2xx, a body above the size cap, another
// protocol, or *cancel becoming true while the transfer runs.
std::string DownloadText(const std::string& url, const DownloadLimits& limits,
                         const std::atomic<bool>* cancel = nullptr);
