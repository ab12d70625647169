#include "engine/KelvraDisplayModes.h"

#include "tests/engine/EngineTestSupport.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class DisplayModesTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		if (!HasDisplay())
			GTEST_SKIP() << "no display";
		ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, std::atexit));
		if (al_get_num_display_modes() <= 0)
			GTEST_SKIP() << "the driver lists no display modes";
		al_get_display_mode(0, &m_first);
		al_get_display_mode(al_get_num_display_modes() - 1, &m_last);
	}

	ALLEGRO_DISPLAY_MODE m_first {};
	ALLEGRO_DISPLAY_MODE m_last {};
};
}

TEST_F(DisplayModesTest, ListedSizeIsSupportedQuietly)
{
	EXPECT_TRUE(CheckFullscreenMode(m_first.width, m_first.height));
	EXPECT_EQ(ReadLogText().find("Requested graphics mode"), std::string::npos);
}

TEST_F(DisplayModesTest, UnlistedSizeWarnsAndLogsEveryMode)
{
	testing::internal::CaptureStderr();
	EXPECT_FALSE(CheckFullscreenMode(17, 13));
	const std::string box = testing::internal::GetCapturedStderr();
	const std::string warning = "Requested graphics mode [17x13] does not appear to be supported by the driver.";
	EXPECT_NE(box.find("[Warning] " + warning), std::string::npos) << box;
	const std::string log = ReadLogText();
	EXPECT_NE(log.find("Warning "), std::string::npos);
	EXPECT_NE(log.find(warning), std::string::npos);
	const std::string firstMode = "Mode 0: " + std::to_string(m_first.width) + "x" + std::to_string(m_first.height) +
	                              " Format " + std::to_string(m_first.format) + " Refresh Rate " +
	                              std::to_string(m_first.refresh_rate);
	EXPECT_NE(log.find("Info "), std::string::npos);
	EXPECT_NE(log.find(firstMode), std::string::npos) << log;
}

TEST_F(DisplayModesTest, TooSmallAndTooLargeSizesWarn)
{
	WarnAboutUnsupportedResolution(m_first.width - 1, m_first.height);
	EXPECT_NE(ReadLogText().find("The supplied resolution (" + std::to_string(m_first.width - 1) + "x" +
	                             std::to_string(m_first.height) +
	                             ") appears to be too low and not supported on this system."),
	          std::string::npos);
	WarnAboutUnsupportedResolution(m_last.width, m_last.height + 1);
	EXPECT_NE(ReadLogText().find("appears to be too high and not supported on this system."), std::string::npos);
}

TEST_F(DisplayModesTest, SizeWithinTheListIsQuiet)
{
	WarnAboutUnsupportedResolution(m_first.width, m_first.height);
	EXPECT_EQ(ReadLogText().find("The supplied resolution"), std::string::npos);
}
