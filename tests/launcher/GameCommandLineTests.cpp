/*
 * Checks how launch options become the game's arguments, and how resolutions are read and listed.
 * The first two parts are tables run through parameterised tests, so a new case is a new row. The
 * list's entries have the "1280x720" form that the reading tests take as input. No display is
 * needed, since modes are passed in as plain numbers.
 */
#include "launcher/GameCommandLine.h"
#include "launcher/ResolutionList.h"

#include <gtest/gtest.h>

namespace
{
struct CommandLineCase
{
	// Becomes part of the test's name, so it must be unique and hold only letters and digits.
	const char* m_szName;
	GameLaunchOptions m_options;
	const char* m_szExpected;
};

// The options are, in order: fullscreen, OpenGL, debug, width, height, effects volume, music
// volume. -F needs both fullscreen and OpenGL; windowed gives -W, and OpenGL alone adds nothing.
const CommandLineCase kCommandLineCases[] = {
	{"WindowedDebug", {false, false, true, 1280, 720, 7, 3}, "-W -D -WW:1280 -WH:720 -VX:7 -VM:3 "},
	{"FullscreenOpenGL", {true, true, false, 1920, 1080, 10, 10}, "-F -WW:1920 -WH:1080 -VX:10 -VM:10 "},
	{"FullscreenWithoutOpenGL", {true, false, false, 1024, 768, 0, 5}, "-WW:1024 -WH:768 -VX:0 -VM:5 "},
	{"OpenGLCheckedButWindowed", {false, true, false, 1024, 768, 10, 10}, "-W -WW:1024 -WH:768 -VX:10 -VM:10 "},
	{"EverythingOn", {true, true, true, 2560, 1440, 1, 2}, "-D -F -WW:2560 -WH:1440 -VX:1 -VM:2 "},
};

class GameCommandLine : public testing::TestWithParam<CommandLineCase>
{
};

TEST_P(GameCommandLine, HasTheWordsInOrderEachFollowedByASpace)
{
	EXPECT_EQ(JoinCommandLine(BuildGameArguments(GetParam().m_options)), GetParam().m_szExpected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameCommandLine, testing::ValuesIn(kCommandLineCases),
                         [](const testing::TestParamInfo<CommandLineCase>& info) {
	                         return std::string(info.param.m_szName);
                         });

// Each word becomes one argument of the started game, so a space left inside would reach it as
// part of the word.
TEST(GameArguments, AreSeparateWordsWithoutSpaces)
{
	const std::vector<std::string> words = BuildGameArguments({false, false, true, 1280, 720, 7, 3});
	EXPECT_EQ(words, (std::vector<std::string> {"-W", "-D", "-WW:1280", "-WH:720", "-VX:7", "-VM:3"}));
}

struct ResolutionCase
{
	std::optional<std::string> m_oText;
	EResolutionText m_eExpected;
	uint32_t m_uiWidth;
	uint32_t m_uiHeight;
};

class ResolutionText : public testing::TestWithParam<ResolutionCase>
{
};

TEST_P(ResolutionText, GivesTheSizeOrTheDefault)
{
	// Starts at 1, which no row expects, so a call that leaves the sizes untouched fails.
	uint32_t width = 1;
	uint32_t height = 1;
	EXPECT_EQ(ReadResolutionText(GetParam().m_oText, width, height), GetParam().m_eExpected);
	EXPECT_EQ(width, GetParam().m_uiWidth);
	EXPECT_EQ(height, GetParam().m_uiHeight);
}

// 4294967297 is one more than 32 bits can count and would wrap to 1, so it must be refused, not
// cut down. One or three pieces give a result different from two pieces with an unusable number.
INSTANTIATE_TEST_SUITE_P(Cases, ResolutionText,
                         testing::Values(ResolutionCase {"1280x720", eResolutionRead, 1280, 720},
                                         ResolutionCase {"3840x2160", eResolutionRead, 3840, 2160},
                                         ResolutionCase {std::nullopt, eResolutionUnreadable, 1024, 768},
                                         ResolutionCase {"", eResolutionUnreadable, 1024, 768},
                                         ResolutionCase {"1280", eResolutionNotTwoPieces, 1024, 768},
                                         ResolutionCase {"1x2x3", eResolutionNotTwoPieces, 1024, 768},
                                         ResolutionCase {"99999999999x720", eResolutionUnreadable, 1024, 768},
                                         ResolutionCase {"4294967297x720", eResolutionUnreadable, 1024, 768},
                                         ResolutionCase {"-5x720", eResolutionUnreadable, 1024, 768},
                                         ResolutionCase {"0x720", eResolutionUnreadable, 1024, 768},
                                         ResolutionCase {"abcx720", eResolutionUnreadable, 1024, 768}),
                         [](const testing::TestParamInfo<ResolutionText::ParamType>& info) { return "Case" + std::to_string(info.index); });

// Both sides must reach 1024 by 768, so 1023x768, 1024x767 and 1280x720 drop out. The order is
// that of the text, not the numbers: "1280x1024" precedes "1280x800" because '1' sorts before '8'.
TEST(ResolutionList, KeepsLargeEnoughSizesOnceInByteOrder)
{
	const std::vector<DisplayModeSize> modes = {
		{1920, 1080}, {800, 600}, {1280, 720}, {1280, 800}, {1280, 1024}, {1920, 1080}, {1024, 768}, {1023, 768}, {1024, 767},
		{-1, 2000}, {1280, 720},
	};
	EXPECT_EQ(BuildResolutionList(modes),
	          (std::vector<std::string> {"1024x768", "1280x1024", "1280x800", "1920x1080"}));
}

// An empty list is a valid result, both when every mode is too small and when none is given.
TEST(ResolutionList, IsEmptyWithoutALargeEnoughMode)
{
	EXPECT_TRUE(BuildResolutionList({{640, 480}, {800, 600}}).empty());
	EXPECT_TRUE(BuildResolutionList({}).empty());
}
}
