/*
 * Starts an engine on a redirected documents folder, takes a screenshot, then judges the result
 * from the files on disk and the text of the log. The cases cover names already held by symbolic
 * links, a folder path of about 700 characters, and one too long for the system. The documents
 * folder has to be set before StartEngine. Since a screenshot's name comes from the current
 * second, the tests must allow for the clock moving between asking for a path and saving.
 */
#include "tests/engine/EngineFixture.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

class EngineScreenshotTest : public EngineDisplayTest
{
protected:
	// The screenshot name of a moment, as the engine builds it from the UTC
	// date and time, none of them padded.
	std::string ScreenshotPathAt(std::time_t when) const
	{
		// tm_mon counts from 0 and tm_year from 1900, hence the additions. 5 March 2024, 09:07:03
		// UTC gives "532024-973.png".
		std::tm utc {};
		gmtime_r(&when, &utc);
		return m_strDocuments + "/My Games/Kelvra Test/screenshots/" + std::to_string(utc.tm_mday) +
		       std::to_string(utc.tm_mon + 1) + std::to_string(utc.tm_year + 1900) + "-" +
		       std::to_string(utc.tm_hour) + std::to_string(utc.tm_min) + std::to_string(utc.tm_sec) + ".png";
	}

	size_t CountRegularFiles(const std::string& root) const
	{
		size_t files = 0;
		// With the error code, a root that can't be opened gives an empty walk and a count of 0
		// instead of an exception.
		std::error_code ignored;
		for (const auto& entry : fs::recursive_directory_iterator(root, ignored))
			files += entry.is_regular_file() ? 1 : 0;
		return files;
	}
};

// What is planted at the names the next screenshots would get.
const struct
{
	const char* m_szName;
	// True: the file's text must survive. False: the link dangles, and the file it names must not
	// come into being.
	bool m_bTargetExists;
} kPlantedLinkCases[] = {
    {"a link to a file of the player's", true},
    {"a link to a file that does not exist yet", false},
};

const char* const kPlayersText = "the player's own file\n";

// Seconds ahead for which links are planted; the test holds only when the
// screenshot is taken within them.
constexpr std::time_t kPlantedSeconds = 5;
}

TEST_F(EngineScreenshotTest, ALinkAtTheScreenshotsNameIsNeverWrittenThrough)
{
	ASSERT_TRUE(StartEngine());
	unsigned caseNumber = 0;
	for (const auto& test : kPlantedLinkCases)
	{
		const std::string target = m_strDocuments + "/elsewhere-" + std::to_string(++caseNumber) + ".png";
		if (test.m_bTargetExists)
		{
			ASSERT_TRUE(WriteFileAtomically(target, kPlayersText));
		}
		const std::time_t planted = std::time(nullptr);
		fs::create_directories(m_strDocuments + "/My Games/Kelvra Test/screenshots");
		for (std::time_t second = planted; second < planted + kPlantedSeconds; ++second)
		{
			std::error_code ignored;
			// The cases run within seconds of each other, so their names can overlap, and
			// create_symlink throws on a name that is taken. Removing a link leaves its target
			// alone.
			fs::remove(ScreenshotPathAt(second), ignored);
			fs::create_symlink(target, ScreenshotPathAt(second));
		}

		const std::string path = m_engine.GetScreenshotPath();
		const bool bSaved = m_engine.SaveScreenshot();
		// Links cover planted up to planted + 4. From the fifth second on, the screenshot may have
		// had a free name, so the outcome proves nothing.
		if (std::time(nullptr) >= planted + kPlantedSeconds)
			GTEST_SKIP() << "the screenshot came after the planted names";

		EXPECT_FALSE(bSaved) << test.m_szName;
		if (test.m_bTargetExists)
		{
			std::string text;
			EXPECT_TRUE(ReadWholeFile(target, text));
			EXPECT_EQ(text, kPlayersText) << test.m_szName;
		}
		else
		{
			EXPECT_FALSE(fs::exists(target)) << test.m_szName;
		}
		EXPECT_TRUE(fs::is_symlink(MapPath(path))) << test.m_szName;
		EXPECT_NE(ReadLogText().find("Unable to save screenshot [" + MapPath(path) +
		                             "]: a file or link of that name is already there"),
		          std::string::npos)
			<< ReadLogText();
	}
}

TEST_F(EngineScreenshotTest, ALongDocumentsFolderGetsTheScreenshotAtItsWholePath)
{
	const std::string root = m_strDocuments;
	m_strDocuments = UseLongDocumentsFolder(root, 700);
	ASSERT_TRUE(StartEngine());
	const std::string path = m_engine.GetScreenshotPath();
	ASSERT_EQ(path.rfind(m_strDocuments + "/My Games\\Kelvra Test\\screenshots\\", 0), 0u);
	ASSERT_TRUE(m_engine.SaveScreenshot()) << ReadLogText();
	EXPECT_TRUE(FileExists(path));
	// Nothing was written at a shorter name on the way.
	EXPECT_EQ(CountRegularFiles(root), 1u);
}

TEST_F(EngineScreenshotTest, APathTooLongForTheSystemIsNamedWholeInTheError)
{
	const std::string root = m_strDocuments;
	// Linux takes paths up to 4096 bytes. LongFolder keeps each name to 200 characters, so it is
	// the whole path that is refused, not one name in it.
	m_strDocuments = UseLongDocumentsFolder(root, 5000);
	ASSERT_TRUE(StartEngine());
	const std::string path = m_engine.GetScreenshotPath();
	EXPECT_FALSE(m_engine.SaveScreenshot());
	const std::string log = ReadLogText();
	// The second may have changed between GetScreenshotPath and the save, so the path as it is now
	// is accepted too.
	const bool bNamed =
	    log.find("Unable to save screenshot [" + MapPath(path) + "]: File name too long") != std::string::npos ||
	    log.find("Unable to save screenshot [" + MapPath(m_engine.GetScreenshotPath()) + "]: File name too long") !=
	        std::string::npos;
	EXPECT_TRUE(bNamed) << log.substr(0, 300);
	EXPECT_EQ(CountRegularFiles(root), 0u);
}
