/*
 * Checks the fullscreen mode lookup and the resolution warning against the modes the driver really
 * lists. The fixture reads that list through Allegro and keeps the first mode and the extreme
 * sides; the tests derive sizes inside and outside them, then look for the messages in the log.
 * Without a display or any listed mode the tests are skipped.
 */
#include "engine/KelvraDisplayModes.h"

#include "tests/engine/EngineTestSupport.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
class DisplayModesTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The skip returns from SetUp, and the test body is then not run, so the tests can rely on
		// the mode fields being filled.
		if (!HasDisplay())
			GTEST_SKIP() << "no display";
		ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, std::atexit));
		if (al_get_num_display_modes() <= 0)
			GTEST_SKIP() << "the driver lists no display modes";
		al_get_display_mode(0, &m_first);
		// The driver's order is its own: the bounds are the smallest and the
		// largest side of any mode.
		m_smallest = m_first;
		m_largest = m_first;
		// Width and height are reduced separately, so a bound need not be a mode itself: 800x600
		// and 640x720 give a smallest size of 640x600.
		for (int index = 1; index < al_get_num_display_modes(); ++index)
		{
			ALLEGRO_DISPLAY_MODE mode {};
			al_get_display_mode(index, &mode);
			m_smallest.width = std::min(m_smallest.width, mode.width);
			m_smallest.height = std::min(m_smallest.height, mode.height);
			m_largest.width = std::max(m_largest.width, mode.width);
			m_largest.height = std::max(m_largest.height, mode.height);
		}
	}

	ALLEGRO_DISPLAY_MODE m_first {};
	ALLEGRO_DISPLAY_MODE m_smallest {};
	ALLEGRO_DISPLAY_MODE m_largest {};
};
}

TEST_F(DisplayModesTest, ListedSizeIsSupportedQuietly)
{
	EXPECT_TRUE(CheckFullscreenMode(m_first.width, m_first.height));
	EXPECT_EQ(ReadLogText().find("Requested graphics mode"), std::string::npos);
}

// A size this small stands in for one no driver lists. The warning is expected both on stderr,
// captured around the call, and in the log, which also gets the mode list.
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

// Each call steps one pixel outside one bound and keeps the other side on it, so a single side out
// of range must be enough for the warning.
TEST_F(DisplayModesTest, TooSmallAndTooLargeSizesWarn)
{
	WarnAboutUnsupportedResolution(m_smallest.width - 1, m_smallest.height);
	EXPECT_NE(ReadLogText().find("The supplied resolution (" + std::to_string(m_smallest.width - 1) + "x" +
	                             std::to_string(m_smallest.height) +
	                             ") appears to be too low and not supported on this system."),
	          std::string::npos);
	WarnAboutUnsupportedResolution(m_largest.width, m_largest.height + 1);
	EXPECT_NE(ReadLogText().find("appears to be too high and not supported on this system."), std::string::npos);
}

TEST_F(DisplayModesTest, SizeWithinTheListIsQuiet)
{
	WarnAboutUnsupportedResolution(m_first.width, m_first.height);
	EXPECT_EQ(ReadLogText().find("The supplied resolution"), std::string::npos);
}

// Catches a check that takes the first or last listed mode for the extremes, since the driver's
// order promises neither.
TEST_F(DisplayModesTest, EveryListedModeIsQuiet)
{
	for (int index = 0; index < al_get_num_display_modes(); ++index)
	{
		ALLEGRO_DISPLAY_MODE mode {};
		al_get_display_mode(index, &mode);
		WarnAboutUnsupportedResolution(mode.width, mode.height);
	}
	EXPECT_EQ(ReadLogText().find("The supplied resolution"), std::string::npos) << ReadLogText();
}
