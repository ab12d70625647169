// The platform pieces the launcher stands on: number parsing, the registry
// stand-in, the file version reader and process start-up.
#include "TestFolders.h"

#include "platform/FileSystem.h"
#include "platform/FileVersion.h"
#include "platform/KeyValueText.h"
#include "platform/ParseNumber.h"
#include "platform/Registry.h"
#include "platform/SpawnProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The expected value counts only when m_bOk is true; refused rows carry a 0 that is not compared.
struct NumberCase
{
	const char* m_szText;
	uint32_t m_uiMax;
	bool m_bOk;
	uint32_t m_uiValue;
};

class DecimalNumber : public testing::TestWithParam<NumberCase>
{
};

TEST_P(DecimalNumber, IsReadOnlyWhenWholeAndInRange)
{
	// A marker that no row expects as its result. If a refused text changed the output, the
	// comparison below would show it.
	uint32_t value = 12345;
	EXPECT_EQ(ParseDecimalU32(GetParam().m_szText, GetParam().m_uiMax, value), GetParam().m_bOk);
	EXPECT_EQ(value, GetParam().m_bOk ? GetParam().m_uiValue : 12345u);
}

// The maximum itself is allowed: 10 passes with a limit of 10 and 11 does not. 4294967296 is one
// past the 32-bit range and must be refused, not wrapped to 0. Leading zeros are fine, but signs,
// spaces and trailing letters are not.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalNumber,
                         testing::Values(NumberCase {"0", 10, true, 0}, NumberCase {"10", 10, true, 10},
                                         NumberCase {"11", 10, false, 0}, NumberCase {"", 10, false, 0},
                                         NumberCase {"4294967295", UINT32_MAX, true, UINT32_MAX},
                                         NumberCase {"4294967296", UINT32_MAX, false, 0},
                                         NumberCase {"99999999999999999999999", UINT32_MAX, false, 0},
                                         NumberCase {"0007", 10, true, 7}, NumberCase {"-1", 10, false, 0},
                                         NumberCase {"+1", 10, false, 0}, NumberCase {" 1", 10, false, 0},
                                         NumberCase {"1 ", 10, false, 0}, NumberCase {"1a", 10, false, 0}),
                         [](const testing::TestParamInfo<DecimalNumber::ParamType>& info) { return "Case" + std::to_string(info.index); });

TEST(KeyValueText, YieldsNameAndValueOfEveryLineWithAnEqualsSign)
{
	std::vector<std::pair<std::string, std::string>> seen;
	// The name and value arrive as views, so they are copied into strings here and stay valid
	// after the callback returns.
	ForEachKeyValueLine("; comment\nA=1\r\n\nB=x=y\n=empty\nC=\r\nlast=no newline",
	                    [&seen](std::string_view name, std::string_view value) { seen.emplace_back(name, value); });
	// The split is at the first equals sign, so "B=x=y" gives the value "x=y". An empty name or
	// value is still passed on, a carriage return at the line end is dropped, and the last line
	// needs no newline.
	const std::vector<std::pair<std::string, std::string>> expected {
	    {"A", "1"}, {"B", "x=y"}, {"", "empty"}, {"C", ""}, {"last", "no newline"}};
	EXPECT_EQ(seen, expected);
}

class RegistryKey : public testing::Test
{
protected:
	CTestFolder m_folder;
	CUserFoldersInTestFolder m_userFolders {m_folder};
};

TEST(SmallFileRead, RefusesWhatIsNotARegularFileWithinTheLimit)
{
	CTestFolder folder;
	const std::string path = folder.Sub("small.txt");
	ASSERT_TRUE(WriteFileAtomically(path, "12345"));
	// Must survive the three refusals below: a file over the limit, a folder and a missing file.
	std::string contents = "untouched";
	EXPECT_FALSE(ReadWholeFileUpTo(path, 4, contents));
	EXPECT_FALSE(ReadWholeFileUpTo(folder.Path(), 100, contents));
	EXPECT_FALSE(ReadWholeFileUpTo(folder.Sub("missing.txt"), 100, contents));
	EXPECT_EQ(contents, "untouched");
	// The file has 5 bytes, so the limit is inclusive: 5 reads it and 4 above did not.
	EXPECT_TRUE(ReadWholeFileUpTo(path, 5, contents));
	EXPECT_EQ(contents, "12345");
}

TEST_F(RegistryKey, KeepsValuesInAFileUnderTheConfigFolder)
{
	CRegistryKey key;
	ASSERT_TRUE(key.Create("Software\\Maker\\Product"));
	// The backslash-separated parts become folders, and the last one becomes the file name with
	// .reg added.
	EXPECT_EQ(key.GetFilePath(), m_folder.Sub("config/registry/Software/Maker/Product.reg"));
	uint32_t value = 99;
	EXPECT_FALSE(key.QueryDword("Missing", value));
	// A missing value leaves the caller's variable alone, so a default set beforehand survives.
	EXPECT_EQ(value, 99u);
	EXPECT_TRUE(key.SetDword("Counter", 0xFFFFFFFFu));
	EXPECT_TRUE(key.SetDword("Other", 3));
	EXPECT_TRUE(key.QueryDword("Counter", value));
	EXPECT_EQ(value, 0xFFFFFFFFu);

	// A second object on the same path must see the values, which shows they were saved by
	// SetDword without closing the first key.
	CRegistryKey again;
	ASSERT_TRUE(again.Create("Software\\Maker\\Product"));
	EXPECT_TRUE(again.QueryDword("Other", value));
	EXPECT_EQ(value, 3u);
	// The save must leave no temporary file beside the key file.
	EXPECT_FALSE(FileExists(key.GetFilePath() + ".tmp"));
}

TEST_F(RegistryKey, RefusesPathsThatLeaveTheRegistryFolder)
{
	// Only plain names joined by single backslashes are accepted. A doubled or closing backslash
	// makes an empty part, dots could climb out of the registry folder, and a forward slash would
	// add a folder level unnoticed.
	for (const char* path : {"", "Software\\..\\..\\x", "Software\\\\x", "Software/x", ".", "Software\\x\\"})
	{
		CRegistryKey key;
		EXPECT_FALSE(key.Create(path)) << path;
		EXPECT_FALSE(key.IsOpen());
	}
}

TEST_F(RegistryKey, RefusesValueNamesThatCouldBreakTheFile)
{
	CRegistryKey key;
	ASSERT_TRUE(key.Create("Software\\Maker\\Product"));
	// Values are stored as name=value lines. A name "a=b" with value 1 would give "a=b=1" and read
	// back as "a", and a newline in a name would start a line of its own.
	for (const char* name : {"", "a=b", "a\nb", "a b", "a;b"})
		EXPECT_FALSE(key.SetDword(name, 1)) << name;
}

TEST_F(RegistryKey, SeveralValuesAreWrittenTogetherOrNotAtAll)
{
	CRegistryKey key;
	ASSERT_TRUE(key.Create("Software\\Maker\\Product"));
	ASSERT_TRUE(key.SetDword("Kept", 5));
	// The good pair comes first on purpose: the names must be checked before anything is saved, or
	// Good would be stored alone.
	EXPECT_FALSE(key.SetDwords({{"Good", 1}, {"a=b", 2}}));
	std::map<std::string, uint32_t> values;
	ASSERT_TRUE(key.QueryAllDwords(values));
	EXPECT_EQ(values, (std::map<std::string, uint32_t> {{"Kept", 5}}));

	// A batch is merged into the file: Kept is replaced by 6, Good is added, and other values
	// would stay.
	EXPECT_TRUE(key.SetDwords({{"Good", 1}, {"Kept", 6}}));
	ASSERT_TRUE(key.QueryAllDwords(values));
	EXPECT_EQ(values, (std::map<std::string, uint32_t> {{"Good", 1}, {"Kept", 6}}));
}

TEST_F(RegistryKey, MalformedLinesReadAsMissing)
{
	CRegistryKey key;
	ASSERT_TRUE(key.Create("Software\\Maker\\Product"));
	// The file is replaced while the key is open, so the queries must read it afresh. A bad line
	// affects only its own name, and of two lines with the same name the last one counts, so Later
	// is 2.
	ASSERT_TRUE(WriteFileAtomically(key.GetFilePath(),
	                                "Good=7\r\nNegative=-1\nHuge=4294967296\nText=abc\nEmpty=\nnoequals\nLater=1\nLater=2\n"));
	uint32_t value = 0;
	EXPECT_TRUE(key.QueryDword("Good", value));
	EXPECT_EQ(value, 7u);
	for (const char* name : {"Negative", "Huge", "Text", "Empty", "noequals"})
		EXPECT_FALSE(key.QueryDword(name, value)) << name;
	EXPECT_TRUE(key.QueryDword("Later", value));
	EXPECT_EQ(value, 2u);
}

TEST_F(RegistryKey, AnOversizedFileReadsAsEmpty)
{
	CRegistryKey key;
	ASSERT_TRUE(key.Create("Software\\Maker\\Product"));
	// The text is 7 bytes over the limit, and its well-formed first line must not be used either.
	ASSERT_TRUE(WriteFileAtomically(key.GetFilePath(), "Good=7\n" + std::string(CRegistryKey::kMaxFileSize, ';')));
	uint32_t value = 0;
	EXPECT_FALSE(key.QueryDword("Good", value));
}

TEST_F(RegistryKey, CannotBeOpenedWhenTheConfigFolderIsAFile)
{
	ASSERT_TRUE(WriteFileAtomically(m_folder.Sub("config"), "not a folder"));
	CRegistryKey key;
	EXPECT_FALSE(key.Create("Software\\Maker\\Product"));
	uint32_t value = 0;
	// A key that failed to open stays usable as an object: queries and writes just return false.
	EXPECT_FALSE(key.QueryDword("Any", value));
	EXPECT_FALSE(key.SetDword("Any", 1));
}

struct VersionTextCase
{
	const char* m_szText;
	bool m_bOk;
	std::array<uint16_t, 4> m_aParts;
};

class FileVersionText : public testing::TestWithParam<VersionTextCase>
{
};

TEST_P(FileVersionText, IsFourPartsOfAtMost65535)
{
	FileVersionNumbers version;
	version.m_aParts = {9, 9, 9, 9};
	EXPECT_EQ(ParseFileVersionText(GetParam().m_szText, version), GetParam().m_bOk);
	// A refused text must leave all four parts as they were, with none of the parts read before
	// the error stored.
	const std::array<uint16_t, 4> untouched = {9, 9, 9, 9};
	EXPECT_EQ(version.m_aParts, GetParam().m_bOk ? GetParam().m_aParts : untouched);
}

// Exactly four non-empty parts are needed, each at most 65535. A part of six digits is refused
// even when its value is 1, unlike in ParseDecimalU32, which takes "0007".
INSTANTIATE_TEST_SUITE_P(Cases, FileVersionText,
                         testing::Values(VersionTextCase {"1.0.0.0", true, {1, 0, 0, 0}},
                                         VersionTextCase {"65535.65535.65535.65535", true, {65535, 65535, 65535, 65535}},
                                         VersionTextCase {"65536.0.0.0", false, {}},
                                         VersionTextCase {"000001.0.0.0", false, {}},
                                         VersionTextCase {"1.0.0", false, {}},
                                         VersionTextCase {"1.0.0.0.0", false, {}},
                                         VersionTextCase {"1..0.0", false, {}},
                                         VersionTextCase {"1.0.0.x", false, {}},
                                         VersionTextCase {"", false, {}}),
                         [](const testing::TestParamInfo<FileVersionText::ParamType>& info) { return "Case" + std::to_string(info.index); });

class FileVersionReader : public testing::Test
{
protected:
	// The reader looks at bytes only, so any content serves as a program. Each call overwrites the
	// same file. The check is an EXPECT because an ASSERT cannot be used in a function that
	// returns a value.
	std::string WriteProgram(const std::string& contents)
	{
		const std::string path = m_folder.Sub("program");
		EXPECT_TRUE(WriteFileAtomically(path, contents));
		return path;
	}

	// The zero byte ends the version text. It is built as a one-character string because appending
	// the literal "\0" would add nothing.
	static std::string Marker(const std::string& version)
	{
		return GetFileVersionMarkerPrefix() + version + std::string(1, '\0');
	}

	CTestFolder m_folder;
};

TEST_F(FileVersionReader, FindsTheStandInGameVersionWithoutRunningIt)
{
	FileVersionNumbers version;
	ASSERT_TRUE(ReadFileVersion(TAVROK_STANDIN_GAME_PATH, version));
	EXPECT_EQ(FormatFileVersion(version), "0.8.8.1");
}

TEST_F(FileVersionReader, SkipsMarkersThatAreNotWellFormed)
{
	const std::string contents = std::string(100, 'x') + GetFileVersionMarkerPrefix() + std::string(1, '\0') +
	                             Marker("70000.1.1.1") + GetFileVersionMarkerPrefix() + "1.2.3.4 no nul" +
	                             std::string(100, 'y') + Marker("2.3.4.5") + Marker("9.9.9.9");
	FileVersionNumbers version;
	ASSERT_TRUE(ReadFileVersion(WriteProgram(contents), version));
	EXPECT_EQ(FormatFileVersion(version), "2.3.4.5");
}

TEST_F(FileVersionReader, FindsAMarkerAcrossEveryBlockBoundaryPosition)
{
	const size_t block = 1 << 16;
	// Moves the start of the marker back from offset 65536 to 65491 in steps of 3 bytes. A reader
	// that takes 64 KiB blocks then meets it cut at different places and has to join the pieces.
	for (size_t shift = 0; shift < 48; shift += 3)
	{
		const std::string contents = std::string(block - shift, 'z') + Marker("4.3.2.1") + std::string(10, 'z');
		FileVersionNumbers version;
		ASSERT_TRUE(ReadFileVersion(WriteProgram(contents), version)) << shift;
		EXPECT_EQ(FormatFileVersion(version), "4.3.2.1") << shift;
	}
}

TEST_F(FileVersionReader, FailsForAFileWithoutMarkerAndAMissingFile)
{
	FileVersionNumbers version;
	version.m_aParts = {7, 7, 7, 7};
	EXPECT_FALSE(ReadFileVersion(WriteProgram(std::string(300000, 'q')), version));
	EXPECT_FALSE(ReadFileVersion(m_folder.Sub("missing"), version));
	// Here the file ends before the zero byte. The version could have been cut short, so it does
	// not count.
	EXPECT_FALSE(ReadFileVersion(WriteProgram(GetFileVersionMarkerPrefix() + "1.2.3.4"), version));
	EXPECT_EQ(version.m_aParts, (std::array<uint16_t, 4> {7, 7, 7, 7}));
}

// The program file is read whole, so only a regular file is: a pipe at its
// name would hold the launcher, a link to a device would never end.
TEST_F(FileVersionReader, RefusesAPipeAndADeviceWithoutWaiting)
{
	ASSERT_EQ(::mkfifo(m_folder.Sub("pipe").c_str(), 0755), 0);
	ASSERT_EQ(::symlink("/dev/zero", m_folder.Sub("zeros").c_str()), 0);
	FileVersionNumbers version;
	version.m_aParts = {7, 7, 7, 7};
	// No process opens the pipe for writing, so an ordinary blocking open for reading would hang
	// the test here.
	EXPECT_FALSE(ReadFileVersion(m_folder.Sub("pipe"), version));
	EXPECT_FALSE(ReadFileVersion(m_folder.Sub("zeros"), version));
	EXPECT_EQ(version.m_aParts, (std::array<uint16_t, 4> {7, 7, 7, 7}));
}

class ProcessStart : public testing::Test
{
protected:
	CTestFolder m_folder;
};

TEST_F(ProcessStart, PassesEachArgumentAsItStandsInTheWorkingFolder)
{
	// The started program inherits this variable and writes its record to the path it names.
	const std::string record = m_folder.Sub("record.txt");
	::setenv("TAVROK_STANDIN_RECORD", record.c_str(), 1);
	ASSERT_TRUE(CreateFolderPath(m_folder.Sub("work")));
	pid_t pid = 0;
	// A shell would split "two words", run the echo, end the command at the semicolon and lose the
	// empty argument. All five must arrive unchanged.
	ASSERT_EQ(SpawnProcess(TAVROK_STANDIN_GAME_PATH, {"-W", "two words", "$(echo no)", ";", ""}, m_folder.Sub("work"), &pid), 0);
	int status = 0;
	// The record is complete only once the program has ended, so this wait must come before it is
	// read.
	ASSERT_EQ(::waitpid(pid, &status, 0), pid);
	::unsetenv("TAVROK_STANDIN_RECORD");
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 0);
	char* real = ::realpath(m_folder.Sub("work").c_str(), nullptr);
	ASSERT_NE(real, nullptr);
	const std::string expected = std::string("cwd:") + real + "\nversion:0.8.8.1\narg:-W\narg:two words\narg:$(echo no)\narg:;\narg:\n";
	std::free(real);
	EXPECT_EQ(ReadTextFile(record), expected);
}

TEST_F(ProcessStart, ReportsTheErrorNumberOfAProgramThatCannotStart)
{
	EXPECT_EQ(SpawnProcess(m_folder.Sub("missing-program"), {}, m_folder.Path()), ENOENT);
	// The program exists here and only the working folder is missing, yet the error number is the
	// same as for a missing program.
	EXPECT_EQ(SpawnProcess(TAVROK_STANDIN_GAME_PATH, {}, m_folder.Sub("missing-folder")), ENOENT);
	ASSERT_TRUE(WriteFileAtomically(m_folder.Sub("not-executable"), "#!/bin/sh\n"));
	// The file exists but has no execute permission, which must be told apart from a missing one.
	EXPECT_EQ(SpawnProcess(m_folder.Sub("not-executable"), {}, m_folder.Path()), EACCES);
	EXPECT_EQ(SpawnProcess("", {}, ""), ENOENT);
}
}
