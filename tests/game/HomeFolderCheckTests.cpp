/*
 * Checks that CheckHomeFolders makes the game's folders under the documents folder, or explains
 * why it can't. Each test first points the documents folder at a temporary place, since
 * GetHomeFolder builds its path from there, then compares the folders on disk or the whole problem
 * text.
 */
#include "engine/KelvraUtilities.h"
#include "game/HomeFolderCheck.h"
#include "platform/FileSystem.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;

// A plain file where one of the folders the game writes to should be, and
// the folder the message then names (below the documents folder).
const struct
{
	// The message names the folder the check wanted, not the file in its way: a file at /My Games
	// is reported as /My Games/Tavrok.
	const char* m_szBlocked; // "" for the documents folder itself
	const char* m_szNamed;
} kBlockedCases[] = {
    {"", "/My Games/Tavrok"},
    {"/My Games", "/My Games/Tavrok"},
    {"/My Games/Tavrok", "/My Games/Tavrok"},
    {"/My Games/Tavrok/Saves", "/My Games/Tavrok/Saves"},
    {"/My Games/Tavrok/logs", "/My Games/Tavrok/logs"},
};

std::string ExpectedProblem(const std::string& folder, const std::string& reason)
{
	return "Unable to create or write the folder [" + folder + "]: " + reason +
	       ".\n\nTavrok keeps its saved games and its log there, so it cannot start.";
}
}

TEST(HomeFolderCheck, MakesTheHomeSavesAndLogsFoldersAndLeavesThemEmpty)
{
	const std::string documents = UseTemporaryDocumentsFolder();
	std::string problem;
	ASSERT_TRUE(CheckHomeFolders(GetHomeFolder("Tavrok"), problem)) << problem;
	EXPECT_TRUE(problem.empty());
	for (const char* folder : {"/My Games/Tavrok/Saves", "/My Games/Tavrok/logs"})
	{
		EXPECT_TRUE(fs::is_directory(documents + folder)) << folder;
		EXPECT_TRUE(fs::is_empty(documents + folder)) << folder;
	}
	// Exactly two entries, Saves and logs: a file left over from trying to write would make it
	// three.
	EXPECT_EQ(std::distance(fs::directory_iterator(documents + "/My Games/Tavrok"), fs::directory_iterator()), 2);
}

TEST(HomeFolderCheck, AFileInTheWayIsNamedWithTheSystemsReason)
{
	for (const auto& test : kBlockedCases)
	{
		const std::string documents = UseTemporaryDocumentsFolder();
		const std::string blocked = documents + test.m_szBlocked;
		fs::create_directories(fs::path(blocked).parent_path());
		// Frees the path for the plain file. For the "" case that path is the documents folder
		// itself; where nothing exists, remove does nothing.
		fs::remove(blocked);
		ASSERT_TRUE(WriteFileDurably(blocked, "in the way"));

		std::string problem;
		EXPECT_FALSE(CheckHomeFolders(GetHomeFolder("Tavrok"), problem)) << test.m_szBlocked;
		EXPECT_EQ(problem, ExpectedProblem(documents + test.m_szNamed, "Not a directory")) << test.m_szBlocked;
		std::string text;
		// The check must leave the player's file as it was, not replace it with a folder.
		EXPECT_TRUE(ReadWholeFile(blocked, text));
		EXPECT_EQ(text, "in the way");
	}
}

TEST(HomeFolderCheck, ADocumentsFolderTooLongForTheSystemIsNamedWhole)
{
	// The message has to carry this path in full, however long, next to the system's reason.
	const std::string documents = UseLongDocumentsFolder(UseTemporaryDocumentsFolder(), 5000);
	std::string problem;
	EXPECT_FALSE(CheckHomeFolders(GetHomeFolder("Tavrok"), problem));
	EXPECT_EQ(problem, ExpectedProblem(documents + "/My Games/Tavrok", "File name too long"));
}
