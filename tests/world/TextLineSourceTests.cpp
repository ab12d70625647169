#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "world/TextLineSource.h"

namespace
{
	// What a source gives, line by line: the text, or "<long>" for a line
	// over the limit, each with its number.
	std::vector<std::string> Drain(CTextLineSource& source)
	{
		std::vector<std::string> lines;
		std::string_view line;
		bool bTooLong = false;
		while (source.NextLine(line, bTooLong))
			lines.push_back(std::to_string(source.GetLineNumber()) + ":" +
			                (bTooLong ? std::string("<long>") : std::string(line)));
		return lines;
	}

	std::string TemporaryFile(const std::string& name, const std::string& text)
	{
		const std::string path = (std::filesystem::temp_directory_path() /
		                          (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())))
		                             .string();
		std::ofstream(path, std::ios::binary) << text;
		return path;
	}

	struct LineCase
	{
		const char* szWhat;
		std::string text;
		std::vector<std::string> lines;
	};

	// Lines of at most 8 characters: line ends with and without a carriage
	// return, a last line without a line feed, empty lines, and lines over
	// the limit wherever they stand.
	constexpr size_t kLimit = 8;
	const LineCase kLineCases[] = {
		{"nothing", "", {}},
		{"one line without a feed", "TER", {"1:TER"}},
		{"carriage returns dropped", "-7\r\nab\r\nTER", {"1:-7", "2:ab", "3:TER"}},
		{"empty lines kept", "a\n\n\r\nb", {"1:a", "2:", "3:", "4:b"}},
		{"a last line feed ends the text", "a\n", {"1:a"}},
		{"exactly the limit", "12345678\r\n", {"1:12345678"}},
		{"one over the limit", "123456789\r\nx", {"1:<long>", "2:x"}},
		{"a long last line", "a\n123456789", {"1:a", "2:<long>"}},
		{"a very long line", "a\n" + std::string(5000, 'x') + "\nb", {"1:a", "2:<long>", "3:b"}},
	};
}

TEST(TextLineSource, FileAndMemoryGiveTheSameLines)
{
	for (const LineCase& c : kLineCases)
	{
		SCOPED_TRACE(c.szWhat);
		CMemoryLineSource memory(c.text, kLimit);
		EXPECT_EQ(Drain(memory), c.lines);
		const std::string path = TemporaryFile("lines", c.text);
		FilePointer file;
		ASSERT_EQ(OpenSavedFile(path, UINT64_MAX, file), ESavedFileOpen::eOpened);
		CFileLineSource fromFile(std::move(file), kLimit);
		EXPECT_EQ(Drain(fromFile), c.lines);
		EXPECT_EQ(fromFile.GetPosition(), c.text.size());
		std::remove(path.c_str());
	}
}

// A line longer than the piece the file is read in is skipped piece by
// piece, never held whole, and the lines after it are read as usual.
TEST(TextLineSource, ALineLongerThanAReadPieceIsSkipped)
{
	const std::string text = "-7\r\n" + std::string((3 << 20) + 5, '9') + "\r\nTER";
	const std::string path = TemporaryFile("long-line", text);
	FilePointer file;
	ASSERT_EQ(OpenSavedFile(path, UINT64_MAX, file), ESavedFileOpen::eOpened);
	CFileLineSource source(std::move(file), 512);
	EXPECT_EQ(Drain(source), (std::vector<std::string>{"1:-7", "2:<long>", "3:TER"}));
	std::remove(path.c_str());
}

TEST(TextLineSource, AFileIsRefusedBeforeReadingWhenItIsLargerThanTheLimit)
{
	const std::string path = TemporaryFile("sized", "0123456789");
	FilePointer file;
	EXPECT_EQ(OpenSavedFile(path, 9, file), ESavedFileOpen::eTooLarge);
	EXPECT_FALSE(file);
	EXPECT_EQ(OpenSavedFile(path, 10, file), ESavedFileOpen::eOpened);
	EXPECT_TRUE(file);
	std::remove(path.c_str());
	EXPECT_EQ(OpenSavedFile(path, 10, file), ESavedFileOpen::eMissing);
	EXPECT_EQ(OpenSavedFile(std::filesystem::temp_directory_path().string(), 10, file), ESavedFileOpen::eUnreadable);
	EXPECT_EQ(DescribeSavedFileOpenFailure(ESavedFileOpen::eNotPermitted, "saved map file", "/saves/map.wrd", 0),
	          "Unable to open the saved map file /saves/map.wrd: permission denied");
}

// A slot's folder may be a link to a folder of the player's. A pipe at a
// saved file's name would hold the load until something wrote to it, a link
// to a device would feed it without end; both are refused at once.
TEST(TextLineSource, APipeOrADeviceAtASavedFilesNameIsRefusedWithoutWaiting)
{
	const std::string pipe = TemporaryFile("pipe", "");
	std::remove(pipe.c_str());
	ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
	const std::string zeros = TemporaryFile("zeros", "");
	std::remove(zeros.c_str());
	std::filesystem::create_symlink("/dev/zero", zeros);
	for (const std::string& path : {pipe, zeros, std::string("/dev/zero")})
	{
		FilePointer file;
		EXPECT_EQ(OpenSavedFile(path, UINT64_MAX, file), ESavedFileOpen::eUnreadable) << path;
		EXPECT_FALSE(file) << path;
	}
	std::remove(pipe.c_str());
	std::remove(zeros.c_str());
}
