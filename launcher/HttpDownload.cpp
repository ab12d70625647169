/*
 * Fetches a text over HTTP with libcurl, blocking the caller until the transfer ends. DownloadText
 * puts a Transfer on its stack and hands its address to both callbacks: OnBodyBytes collects the
 * body up to the cap, and OnProgress watches the cancel flag. Either can end curl_easy_perform
 * early, and a failed transfer gives an empty string, so part of a body is never returned.
 */
#include "launcher/HttpDownload.h"

#include <curl/curl.h>

#include <mutex>

namespace
{
struct Transfer
{
	std::string m_strBody;
	size_t m_uiMaxBytes = 0;
	bool m_bTooLarge = false;
	const std::atomic<bool>* m_pCancel = nullptr;
};

size_t OnBodyBytes(char* data, size_t size, size_t count, void* user)
{
	Transfer* transfer = static_cast<Transfer*>(user);
	const size_t bytes = size * count;
	// The body never grows past the cap, so the subtraction cannot wrap. With a cap of 65536 and
	// 65000 bytes held, a piece of 536 still fits and one of 537 is refused.
	if (bytes > transfer->m_uiMaxBytes - transfer->m_strBody.size())
	{
		transfer->m_bTooLarge = true;
		return 0; // aborts the transfer
	}
	transfer->m_strBody.append(data, bytes);
	return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
	const Transfer* transfer = static_cast<const Transfer*>(user);
	return transfer->m_pCancel && transfer->m_pCancel->load() ? 1 : 0;
}

void InitialiseCurlOnce()
{
	static std::once_flag s_once;
	std::call_once(s_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}

std::string DownloadText(const std::string& url, const DownloadLimits& limits, const std::atomic<bool>* cancel)
{
	InitialiseCurlOnce();
	CURL* curl = curl_easy_init();
	if (!curl)
		return {};

	Transfer transfer;
	transfer.m_uiMaxBytes = limits.m_uiMaxBytes;
	transfer.m_pCancel = cancel;

	curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
	curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
	curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
	curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
	curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
	curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
	curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.m_lConnectTimeoutMs);
	curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.m_lTotalTimeoutMs);
	// This refuses a body whose announced length is too large; OnBodyBytes catches one sent
	// without a length.
	curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.m_uiMaxBytes));
	curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
	curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBodyBytes);
	curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
	curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
	curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
	// libcurl calls OnProgress only while NOPROGRESS is 0.
	curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
	curl_easy_setopt(curl, CURLOPT_USERAGENT, "Fendrik");

	const CURLcode result = curl_easy_perform(curl);
	long status = 0;
	curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
	curl_easy_cleanup(curl);

	if (result != CURLE_OK || transfer.m_bTooLarge || status < 200 || status > 299)
		return {};
	return transfer.m_strBody;
}
