/*
 * Tests the launcher's version check from its parts up to the whole. Tables of cases drive the
 * reading of a response body and the comparison of two versions, and a plain test covers the
 * building of the address. The last group runs CheckLatestVersion against a CTestHttpServer made
 * afresh for each test, so that status codes, size and time limits and cancelling are met over a
 * real connection.
 */
#include "launcher/VersionCheck.h"

#include "TestHttpServer.h"

#include <gtest/gtest.h>

namespace
{
struct BodyCase
{
	// Becomes part of the test's name, so it must be unique in the table and hold only letters,
	// digits and underscores.
	const char* m_szName;
	std::string m_strBody;
	ELatestVersionState m_eState;
	const char* m_szText;
	VersionNumbers m_aiVersion;
};

// A valid body has four numbers, each from 0 to 2147483647 and not all zero; blanks, a line break
// after them and one closing dot are dropped from the text. The rows that fail expect the version
// 0.0.0.0. NulInside passes its length, 8, because a string built from the bare literal would stop
// at the NUL and hold just "1.2".
const BodyCase kBodyCases[] = {
	{"Plain", "0.8.9.0", eLatestValid, "0.8.9.0", {0, 8, 9, 0}},
	{"LineBreakAfter", "0.8.8.1\r\n", eLatestValid, "0.8.8.1", {0, 8, 8, 1}},
	{"BlanksBeforePieces", " 1. 2.3.4", eLatestValid, "1.2.3.4", {1, 2, 3, 4}},
	{"ClosingDot", "1.2.3.4.", eLatestValid, "1.2.3.4", {1, 2, 3, 4}},
	{"Largest", "2147483647.0.0.1", eLatestValid, "2147483647.0.0.1", {2147483647, 0, 0, 1}},
	{"Empty", "", eLatestUnableToCheck, "Unable to check!", {0, 0, 0, 0}},
	{"ThreePieces", "1.2.3", eLatestInvalidResponse, "Invalid response!", {0, 0, 0, 0}},
	{"FivePieces", "1.2.3.4.5", eLatestInvalidResponse, "Invalid response!", {0, 0, 0, 0}},
	{"Zeros", "0.0.0.0", eLatestInvalidResponse, "Invalid response!", {0, 0, 0, 0}},
	{"Overflow", "4294967296.0.0.1", eLatestInvalidResponse, "Invalid response!", {0, 0, 0, 0}},
	{"JustAboveInt", "2147483648.0.0.1", eLatestInvalidResponse, "Invalid response!", {0, 0, 0, 0}},
	{"Negative", "-1.0.0.1", eLatestInvalidResponse, "Invalid response!", {0, 0, 0, 0}},
	{"Html", "<html><b>1.2.3.4</b></html>", eLatestInvalidResponse, "Invalid response!", {0, 0, 0, 0}},
	{"TextAfterLastNumber", "1.2.3.4<script>", eLatestInvalidResponse, "Invalid response!", {0, 0, 0, 0}},
	{"EmptyMiddlePiece", "1..3.4", eLatestInvalidResponse, "Invalid response!", {0, 0, 0, 0}},
	{"NulInside", std::string("1.2\0.3.4", 8), eLatestInvalidResponse, "Invalid response!", {0, 0, 0, 0}},
};

class VersionsBody : public testing::TestWithParam<BodyCase>
{
};

TEST_P(VersionsBody, GivesTheStateTheParsedTextAndTheNumbers)
{
	const LatestVersion latest = InterpretVersionsBody(GetParam().m_strBody);
	EXPECT_EQ(latest.m_eState, GetParam().m_eState);
	EXPECT_EQ(latest.m_strText, GetParam().m_szText);
	EXPECT_EQ(latest.m_aiVersion, GetParam().m_aiVersion);
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionsBody, testing::ValuesIn(kBodyCases),
                         [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.m_szName); });

// Shares its suite name with the parameterized test above without a clash, since those cases run
// under the prefix "Cases/".
TEST(VersionsBody, ALongBodyIsJoinedWhole)
{
	// The body is 3007 bytes: seven of version and 3000 blanks that must not reach the text.
	const LatestVersion latest = InterpretVersionsBody("3.1.4.1" + std::string(3000, ' '));
	EXPECT_EQ(latest.m_eState, eLatestValid);
	EXPECT_EQ(latest.m_strText, "3.1.4.1");
}

struct CompareCase
{
	VersionNumbers m_aiInstalled;
	VersionNumbers m_aiLatest;
	bool m_bUpdate;
};

class VersionComparison : public testing::TestWithParam<CompareCase>
{
};

TEST_P(VersionComparison, OffersAnUpdateOnlyForAnOlderInstall)
{
	EXPECT_EQ(IsUpdateAvailable(GetParam().m_aiInstalled, GetParam().m_aiLatest), GetParam().m_bUpdate);
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionComparison,
                         testing::Values(CompareCase {{0, 8, 8, 1}, {0, 8, 9, 0}, true},
                                         CompareCase {{0, 8, 8, 1}, {0, 8, 8, 1}, false},
                                         CompareCase {{0, 8, 8, 1}, {0, 7, 99, 99}, false},
                                         CompareCase {{1, 0, 0, 0}, {0, 99, 99, 99}, false},
                                         CompareCase {{0, 0, 0, 0}, {0, 0, 0, 1}, true},
                                         CompareCase {{1, 2, 3, 4}, {1, 2, 3, 5}, true},
                                         CompareCase {{1, 2, 3, 4}, {0, 0, 0, 0}, false}),
                         [](const testing::TestParamInfo<VersionComparison::ParamType>& info) { return "Case" + std::to_string(info.index); });

TEST(VersionsUrl, IsTheServerThePathAndTheNumber)
{
	EXPECT_EQ(BuildVersionsUrl("http://updates.example.invalid", 17),
	          "http://updates.example.invalid/downloads/versions/tavrok.txt?17");
}

// The version check against a server of the test's own.
struct ServerCase
{
	const char* m_szName;
	CTestHttpServer::Reply m_reply;
	const char* m_szText;
	bool m_bUpdate; // with 1.0.0.0 installed
};

const ServerCase kServerCases[] = {
	{"SameVersion", {200, "1.0.0.0\n", true, false}, "1.0.0.0", false},
	{"Newer", {200, "1.2.0.0", true, false}, "1.2.0.0", true},
	{"Older", {200, "0.9.9.9", true, false}, "0.9.9.9", false},
	{"Garbage", {200, "<!DOCTYPE html><html>Welcome</html>", true, false}, "Invalid response!", false},
	{"FourZeros", {200, "0.0.0.0", true, false}, "Invalid response!", false},
	{"EmptyBody", {200, "", true, false}, "Unable to check!", false},
	{"NotFoundWithVersionBody", {404, "9.9.9.9", true, false}, "Unable to check!", false},
	{"ServerErrorWithVersionBody", {500, "9.9.9.9", true, false}, "Unable to check!", false},
	{"HugeBodyWithLength", {200, "9.9.9.9" + std::string(1 << 20, ' '), true, false}, "Unable to check!", false},
	{"HugeBodyWithoutLength", {200, "9.9.9.9" + std::string(1 << 20, ' '), false, false}, "Unable to check!", false},
	{"LongBodyUnderTheCap", {200, "1.0.0.1" + std::string(3000, '\n'), false, false}, "1.0.0.1", true},
	{"NeverAnswers", {200, "", true, true}, "Unable to check!", false},
};

class VersionCheckAgainstServer : public testing::TestWithParam<ServerCase>
{
};

TEST_P(VersionCheckAgainstServer, EndsWithTheShownText)
{
	CTestHttpServer server;
	// The reply is stored without the "?5" of the address, as the server drops the query before it
	// looks up the path.
	server.AddReply(std::string("/site") + kVersionsPath, GetParam().m_reply);
	// NeverAnswers lasts until the total limit, so that is kept to three seconds.
	DownloadLimits limits;
	limits.m_lConnectTimeoutMs = 2000;
	limits.m_lTotalTimeoutMs = 3000;
	const LatestVersion latest = CheckLatestVersion(BuildVersionsUrl(server.BaseUrl() + "/site", 5), limits);
	EXPECT_EQ(latest.m_strText, GetParam().m_szText);
	EXPECT_EQ(IsUpdateAvailable({1, 0, 0, 0}, latest.m_aiVersion), GetParam().m_bUpdate);
	// Exactly one request shows that the check reached the server and did not try again after a
	// failure.
	EXPECT_EQ(server.RequestCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionCheckAgainstServer, testing::ValuesIn(kServerCases),
                         [](const testing::TestParamInfo<ServerCase>& info) { return std::string(info.param.m_szName); });

TEST(VersionCheckAgainstServer, ARefusedConnectionCannotBeChecked)
{
	const std::string server = "http://127.0.0.1:" + std::to_string(CTestHttpServer::ClosedPort());
	EXPECT_EQ(CheckLatestVersion(BuildVersionsUrl(server, 1), DownloadLimits {}).m_strText, "Unable to check!");
}

TEST(VersionCheckAgainstServer, AnotherProtocolIsRefused)
{
	// A host name read as a body would normally give "Invalid response!", so this text shows that
	// the address was refused before any reading.
	EXPECT_EQ(CheckLatestVersion("file:///etc/hostname", DownloadLimits {}).m_strText, "Unable to check!");
}

TEST(VersionCheckAgainstServer, ACancelEndsATransferThatWouldWaitLong)
{
	CTestHttpServer server;
	server.AddReply(kVersionsPath, {200, "", true, true});
	DownloadLimits limits;
	// With ten minutes allowed and a server that stays silent, an ignored cancel would leave the
	// test hanging here.
	limits.m_lTotalTimeoutMs = 600000;
	// Set before the call, so the check meets the cancel from its start and no second thread is
	// needed.
	const std::atomic<bool> cancel {true};
	EXPECT_EQ(CheckLatestVersion(BuildVersionsUrl(server.BaseUrl(), 1), limits, &cancel).m_strText,
	          "Unable to check!");
}
}
