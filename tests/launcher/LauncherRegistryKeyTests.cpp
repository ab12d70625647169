#include "launcher/LauncherRegistryKey.h"

#include "TestFolders.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

namespace
{
class LauncherKey : public testing::Test
{
protected:
	CTestFolder m_folder;
	CUserFoldersInTestFolder m_userFolders {m_folder};
	std::string m_strLogPath = UseTestLogFolder();
};

TEST_F(LauncherKey, LivesUnderTheMakersKey)
{
	CLauncherRegistryKey key(CLauncherRegistryKey::kLauncherKeyPath);
	ASSERT_TRUE(key.IsOpen());
	EXPECT_TRUE(FileExists(m_folder.Sub("config/registry/Software/CorvasseSoftware/Tavrok.reg")));
}

TEST_F(LauncherKey, WritesAndReadsTheSixOptions)
{
	CLauncherRegistryKey key(CLauncherRegistryKey::kLauncherKeyPath);
	key.WriteOptions({1u, 0u, 1u, 0xFFFFFFFFu, 4u, 9u});
	const StoredLauncherOptions read = CLauncherRegistryKey(CLauncherRegistryKey::kLauncherKeyPath).ReadOptions();
	EXPECT_EQ(read.m_oFullscreen, 1u);
	EXPECT_EQ(read.m_oOpenGL, 0u);
	EXPECT_EQ(read.m_oDebug, 1u);
	EXPECT_EQ(read.m_oResolution, 0xFFFFFFFFu);
	EXPECT_EQ(read.m_oMusicVolume, 4u);
	EXPECT_EQ(read.m_oSFXVolume, 9u);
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
	EXPECT_EQ(key.ReadValue(CLauncherRegistryKey::kLaunched), 3u);
}

TEST_F(LauncherKey, AKeyThatCannotBeOpenedReadsNothingAndWarnsTwicePerLaunch)
{
	ASSERT_TRUE(WriteFileAtomically(m_folder.Sub("config"), "not a folder"));
	CLauncherRegistryKey key(CLauncherRegistryKey::kLauncherKeyPath);
	EXPECT_FALSE(key.IsOpen());
	const StoredLauncherOptions read = key.ReadOptions();
	EXPECT_FALSE(read.m_oFullscreen || read.m_oOpenGL || read.m_oDebug || read.m_oResolution ||
	             read.m_oMusicVolume || read.m_oSFXVolume);
	key.WriteOptions({1u, 1u, 1u, 1u, 1u, 1u});
	const size_t logBefore = ReadTextFile(m_strLogPath).size();
	key.IncrementLaunchCounter();
	const std::string log = ReadTextFile(m_strLogPath);
	EXPECT_NE(log.find("Unable to read from registry launched counter", logBefore), std::string::npos);
	EXPECT_NE(log.find("Unable to write to registry launched counter", logBefore), std::string::npos);
}
}
