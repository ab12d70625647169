/*
 * Checks the launcher's registry key against a real key file inside a temporary config folder. The
 * fixture redirects the user folders first, then each test opens the key, writes options or counts
 * a launch, and looks at the file, at a freshly opened key or at the log. The log is shared by the
 * whole test process, so tests note its size before an action and search only from there. Damaged
 * files, a config folder that cannot be created and a planted link are covered as well.
 */
#include "launcher/LauncherRegistryKey.h"

#include "TestFolders.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
class LauncherKey : public testing::Test
{
protected:
	CTestFolder m_folder;
	// Declared after m_folder because it takes its paths from it. Destruction runs in reverse, so
	// the environment is restored before the folder is deleted.
	CUserFoldersInTestFolder m_userFolders {m_folder};
	std::string m_strLogPath = UseTestLogFolder();
};

TEST_F(LauncherKey, LivesUnderTheMakersKey)
{
	CLauncherRegistryKey key(CLauncherRegistryKey::kLauncherKeyPath);
	ASSERT_TRUE(key.IsOpen());
	// Nothing has been written through the key yet, so opening it must be enough to create the
	// file.
	EXPECT_TRUE(FileExists(m_folder.Sub("config/registry/Software/CorvasseSoftware/Tavrok.reg")));
}

TEST_F(LauncherKey, WritesAndReadsTheSixOptions)
{
	CLauncherRegistryKey key(CLauncherRegistryKey::kLauncherKeyPath);
	key.WriteOptions({1u, 0u, 1u, 0xFFFFFFFFu, 4u, 9u});
	// A second key object does the reading, so the values must have reached the file and not just
	// the first object.
	const StoredLauncherOptions read = CLauncherRegistryKey(CLauncherRegistryKey::kLauncherKeyPath).ReadOptions();
	EXPECT_EQ(read.m_oFullscreen, 1u);
	EXPECT_EQ(read.m_oOpenGL, 0u);
	EXPECT_EQ(read.m_oDebug, 1u);
	EXPECT_EQ(read.m_oResolution, 0xFFFFFFFFu);
	EXPECT_EQ(read.m_oMusicVolume, 4u);
	EXPECT_EQ(read.m_oSFXVolume, 9u);
	// Writing the options must not create a launch counter as a side effect.
	EXPECT_FALSE(key.ReadValue(CLauncherRegistryKey::kLaunched));
}

TEST_F(LauncherKey, CountsLaunchesFromZeroWithAWarningTheFirstTime)
{
	CLauncherRegistryKey key(CLauncherRegistryKey::kLauncherKeyPath);
	const size_t logBefore = ReadTextFile(m_strLogPath).size();
	key.IncrementLaunchCounter();
	EXPECT_NE(ReadTextFile(m_strLogPath).find("Unable to read from registry launched counter", logBefore),
	          std::string::npos);
	key.IncrementLaunchCounter();
	key.IncrementLaunchCounter();
	// A missing counter counts as zero, so three calls give 1, 2 and 3.
	EXPECT_EQ(key.ReadValue(CLauncherRegistryKey::kLaunched), 3u);
}

// A key file the launcher cannot read still holds what earlier runs wrote:
// closing the dialog sets it aside with a Warning before writing anew, and a
// second damaged file is kept beside the first.
TEST_F(LauncherKey, AnUnreadableKeyFileIsSetAsideBeforeTheDialogWritesAnew)
{
	const std::string file = m_folder.Sub("config/registry/Software/CorvasseSoftware/Tavrok.reg");
	// The first sample is 12 bytes over the size limit. In the second the zero byte is appended as
	// a character, since a string built from a literal would end at it.
	const std::string kDamaged[] = {
	    "Launched=41\n" + std::string(CRegistryKey::kMaxFileSize, ';'), // grown too large
	    std::string("Launched=41\nOptionDebug=1") + '\0' + "\n",         // a zero byte
	};
	const char* const kAside[] = {".damaged", ".damaged.2"};
	for (size_t i = 0; i < 2; ++i)
	{
		CLauncherRegistryKey key(CLauncherRegistryKey::kLauncherKeyPath);
		ASSERT_TRUE(key.IsOpen());
		// The damage is done after the key is opened, so WriteOptions is the call that meets it.
		ASSERT_TRUE(WriteFileAtomically(file, kDamaged[i]));
		const size_t logBefore = ReadTextFile(m_strLogPath).size();
		key.WriteOptions({1u, 0u, 1u, 2u, 4u, 9u});
		EXPECT_EQ(ReadTextFile(file + kAside[i]), kDamaged[i]) << "the damaged file was not kept";
		EXPECT_NE(ReadTextFile(m_strLogPath).find("it is kept as " + file + kAside[i], logBefore), std::string::npos);
		EXPECT_EQ(key.ReadOptions().m_oMusicVolume, 4u);
	}
	// A good file is rewritten in place, with nothing set aside.
	CLauncherRegistryKey key(CLauncherRegistryKey::kLauncherKeyPath);
	key.IncrementLaunchCounter();
	key.WriteOptions({0u, 0u, 0u, 0u, 1u, 1u});
	// The old count of 41 went aside with the damaged file and WriteOptions stores no counter, so
	// counting starts again at 1 and not at 42.
	EXPECT_EQ(key.ReadValue(CLauncherRegistryKey::kLaunched), 1u);
	EXPECT_FALSE(FileExists(file + ".damaged.3"));
}

TEST_F(LauncherKey, AKeyThatCannotBeOpenedReadsNothingAndWarnsTwicePerLaunch)
{
	// A plain file where the config folder belongs keeps the folders for the key from being
	// created.
	ASSERT_TRUE(WriteFileAtomically(m_folder.Sub("config"), "not a folder"));
	CLauncherRegistryKey key(CLauncherRegistryKey::kLauncherKeyPath);
	EXPECT_FALSE(key.IsOpen());
	const StoredLauncherOptions read = key.ReadOptions();
	// Tests whether a value is present, so even a stored 0 would fail here.
	EXPECT_FALSE(read.m_oFullscreen || read.m_oOpenGL || read.m_oDebug || read.m_oResolution ||
	             read.m_oMusicVolume || read.m_oSFXVolume);
	key.WriteOptions({1u, 1u, 1u, 1u, 1u, 1u});
	// Taken after WriteOptions, so the two warnings searched for below can only come from the
	// launch counter.
	const size_t logBefore = ReadTextFile(m_strLogPath).size();
	key.IncrementLaunchCounter();
	const std::string log = ReadTextFile(m_strLogPath);
	EXPECT_NE(log.find("Unable to read from registry launched counter", logBefore), std::string::npos);
	EXPECT_NE(log.find("Unable to write to registry launched counter", logBefore), std::string::npos);
}

// The launcher writes its key when it starts, before any click: a link
// planted at the temporary's name beside the key file must not carry that
// write to the file it points to.
TEST_F(LauncherKey, ALinkAtTheTemporaryNameIsNotWrittenThrough)
{
	const std::string file = m_folder.Sub("config/registry/Software/CorvasseSoftware/Tavrok.reg");
	const std::string outside = m_folder.Sub("outside.txt");
	const std::string kOutside = "the player's own file\n";
	ASSERT_TRUE(WriteFileDurably(outside, kOutside));
	// The key has not been opened yet, so the test makes the folder itself; the link needs it to
	// exist.
	ASSERT_TRUE(CreateFolderPath(m_folder.Sub("config/registry/Software/CorvasseSoftware")));
	std::filesystem::create_symlink(outside, file + ".tmp");

	CLauncherRegistryKey key(CLauncherRegistryKey::kLauncherKeyPath);
	ASSERT_TRUE(key.IsOpen());
	key.IncrementLaunchCounter();
	key.WriteOptions({1u, 0u, 1u, 2u, 4u, 9u});
	EXPECT_EQ(ReadTextFile(outside), kOutside);
	// Leaving the target alone is not enough: the counter must still have been saved in the real
	// key file.
	EXPECT_EQ(CLauncherRegistryKey(CLauncherRegistryKey::kLauncherKeyPath).ReadValue(CLauncherRegistryKey::kLaunched),
	          1u);
	EXPECT_FALSE(std::filesystem::is_symlink(file));
	// The link is still in place, so the save neither wrote through it nor renamed it over the key
	// file.
	EXPECT_TRUE(std::filesystem::is_symlink(file + ".tmp"));
}
}
