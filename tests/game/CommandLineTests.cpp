/*
 * Feeds made-up argument lists to the game's command line reader and checks the options, the
 * number parsing, the error text and the engine record that follow from them. Two tables hold the
 * inputs beside their expected results, and a test loops over each. Most tests go through a helper
 * that puts a program name in front of the words, since the reader passes over the first argument;
 * one test leaves that name out to prove it.
 */
#include "engine/KelvraEngineConfig.h"
#include "game/CommandLine.h"
#include "tests/game/fakes/FakeScreens.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
	// Expected both for "-VX:-1" and for a "-VM:" number too long for 64 bits, so one value stands
	// for either side of the range.
	constexpr uint32_t kOutOfRangeVolume = std::numeric_limits<uint32_t>::max();

	GameStartOptions Read(std::vector<const char*> words)
	{
		// Without a word in the program's place, the first word under test would be skipped as the
		// program path.
		words.insert(words.begin(), "tavrok");
		return ReadGameCommandLine(static_cast<int>(words.size()), words.data());
	}

	// The rows below fill this by position, so fields of the same type must keep their order: two
	// swapped bools would still compile.
	struct CommandLineCase
	{
		std::vector<const char*> words;
		// False as soon as either size is 0, as with "-WW:1024" and no height.
		bool bValid;
		// True unless "-W" is among the words; "-w" does not count, and a second "-W" does not
		// switch it back.
		bool bFullscreen;
		bool bShowFrameRate;
		bool bUseOpenGL;
		// 0 stands for missing or unusable. 4294968320 is 2^32 + 1024, so a reader that cut it to
		// 32 bits would wrongly give 1024 here.
		uint32_t width;
		uint32_t height;
		// 10 when no word sets it; 11 comes through as given, not clamped.
		uint32_t sfxVolume;
		uint32_t musicVolume;
		// Every word after the program path, matched or not, each followed by "__".
		const char* szSummary;
	};

	// The launcher's words and what a start makes of them: defaults, order,
	// the later word winning, words that match nothing, numbers read as atoi
	// reads them, and numbers that no display or volume can take.
	const CommandLineCase kCases[] = {
		{{"-WW:1920", "-WH:1080"}, true, true, false, false, 1920, 1080, 10, 10, "-WW:1920__-WH:1080__"},
		{{"-W", "-WW:1024", "-WH:768", "-VX:0", "-VM:5"}, true, false, false, false, 1024, 768, 0, 5,
		 "-W__-WW:1024__-WH:768__-VX:0__-VM:5__"},
		{{}, false, true, false, false, 0, 0, 10, 10, ""},
		{{"-WW:1024", "-foo"}, false, true, false, false, 1024, 0, 10, 10, "-WW:1024__-foo__"},
		{{"-WW:800", "-WW:1024", "-WH:600"}, true, true, false, false, 1024, 600, 10, 10, "-WW:800__-WW:1024__-WH:600__"},
		{{"-WW:abc", "-WH:768"}, false, true, false, false, 0, 768, 10, 10, "-WW:abc__-WH:768__"},
		{{"-w", "-WW", "-ww:640", "-WW:1024", "-WH:768"}, true, true, false, false, 1024, 768, 10, 10,
		 "-w__-WW__-ww:640__-WW:1024__-WH:768__"},
		{{"-F", "-W", "-D", "-W", "-WH:480", "-WW:640"}, true, false, true, true, 640, 480, 10, 10,
		 "-F__-W__-D__-W__-WH:480__-WW:640__"},
		{{"-WW:1024", "-WH:768", "-VX:11"}, true, true, false, false, 1024, 768, 11, 10, "-WW:1024__-WH:768__-VX:11__"},
		{{"-WW:1024x", "-WH: +768", "-VM:07"}, true, true, false, false, 1024, 768, 10, 7, "-WW:1024x__-WH: +768__-VM:07__"},
		{{"-WWW:5", "-WW:", "-WH:600"}, false, true, false, false, 0, 600, 10, 10, "-WWW:5__-WW:__-WH:600__"},
		// Sizes no display can have count as missing; negative or huge
		// volumes stay out of range, so the engine resets both volumes.
		{{"-WW:-1024", "-WH:768"}, false, true, false, false, 0, 768, 10, 10, "-WW:-1024__-WH:768__"},
		{{"-WW:4294968320", "-WH:768"}, false, true, false, false, 0, 768, 10, 10, "-WW:4294968320__-WH:768__"},
		{{"-WW:70000", "-WH:65535"}, false, true, false, false, 0, 65535, 10, 10, "-WW:70000__-WH:65535__"},
		{{"-WW:1024", "-WH:768", "-VX:-1", "-VM:99999999999999999999"}, true, true, false, false, 1024, 768,
		 kOutOfRangeVolume, kOutOfRangeVolume, "-WW:1024__-WH:768__-VX:-1__-VM:99999999999999999999__"},
	};

	struct NumberCase
	{
		const char* szText;
		// 64 bits wide because overlong numbers stop at plus or minus 1000000000000, which 32 bits
		// cannot hold.
		int64_t expected;
	};

	// Leading blanks are skipped, but a blank after the sign or a digit ends the number: "- 5"
	// gives 0 and "12 34" gives 12.
	const NumberCase kNumberCases[] = {
		{"1024", 1024},  {"", 0},          {"abc", 0},         {"-5", -5},        {"+12", 12},
		{"  42", 42},    {"\t7x9", 7},     {"0042", 42},       {"- 5", 0},        {"12 34", 12},
		{"99999999999999999999", 1000000000000}, {"-99999999999999999999", -1000000000000},
	};
}

TEST(GameCommandLine, WordsGiveTheStartOptions)
{
	for (const CommandLineCase& c : kCases)
	{
		const GameStartOptions options = Read(c.words);
		// Names the failing row by its summary.
		SCOPED_TRACE(c.szSummary);
		EXPECT_EQ(HasValidResolution(options), c.bValid);
		EXPECT_EQ(options.m_bFullscreen, c.bFullscreen);
		EXPECT_EQ(options.m_bShowFrameRate, c.bShowFrameRate);
		EXPECT_EQ(options.m_bUseOpenGL, c.bUseOpenGL);
		EXPECT_EQ(options.m_uiWidth, c.width);
		EXPECT_EQ(options.m_uiHeight, c.height);
		EXPECT_EQ(options.m_uiSFXVolume, c.sfxVolume);
		EXPECT_EQ(options.m_uiMusicVolume, c.musicVolume);
		EXPECT_EQ(options.m_strSummary, c.szSummary);
	}
}

TEST(GameCommandLine, NumbersAreReadAsAtoiReadsThemWithoutOverflow)
{
	for (const NumberCase& c : kNumberCases)
		EXPECT_EQ(ReadLeadingInteger(c.szText), c.expected) << '"' << c.szText << '"';
}

TEST(GameCommandLine, TheProgramPathIsNeverRead)
{
	// "-WW:640" sits in the program's place, so the width stays 0 while the height is read.
	const char* words[] = {"-WW:640", "-WH:480"};
	const GameStartOptions options = ReadGameCommandLine(2, words);
	EXPECT_EQ(options.m_uiWidth, 0u);
	EXPECT_EQ(options.m_uiHeight, 480u);
	EXPECT_EQ(options.m_strSummary, "-WH:480__");
	// With a count of 1 there is nothing left to read.
	EXPECT_FALSE(HasValidResolution(ReadGameCommandLine(1, words)));
}

TEST(GameCommandLine, TheProblemTextCarriesTheSummary)
{
	EXPECT_EQ(FormatResolutionProblem(Read({})), "Problem launching game, resolution information [] appears to be invalid!");
	EXPECT_EQ(FormatResolutionProblem(Read({"-WW:1024", "-foo"})),
	          "Problem launching game, resolution information [-WW:1024__-foo__] appears to be invalid!");
	// Words are data, never a format.
	EXPECT_EQ(FormatResolutionProblem(Read({"%s%n"})),
	          "Problem launching game, resolution information [%s%n__] appears to be invalid!");
}

TEST(GameCommandLine, TheEngineRecordTakesTheOptionsAndTheGamesRates)
{
	// The volumes differ from each other and from the default 10, so a swapped or forgotten copy
	// shows.
	const GameStartOptions options = Read({"-W", "-D", "-F", "-WW:1024", "-WH:768", "-VX:3", "-VM:4"});
	CJournal journal;
	CJournalledScreen<IKelvraCallbacks> receiver(journal, "receiver");
	IKelvraCallbacks* pReceiver = &receiver;
	CKelvraEngineConfig config;
	FillEngineConfig(options, pReceiver, config);
	EXPECT_EQ(config.m_uiWidth, 1024u);
	EXPECT_EQ(config.m_uiHeight, 768u);
	EXPECT_FALSE(config.m_bFullscreen);
	EXPECT_EQ(config.m_strGameName, "Tavrok");
	EXPECT_EQ(config.m_strWindowTitle, "Tavrok");
	EXPECT_EQ(config.m_uiFramesPerSecond, 30u);
	EXPECT_EQ(config.m_uiTicksPerSecond, 15u);
	EXPECT_TRUE(config.m_bShowFrameRate);
	EXPECT_TRUE(config.m_bUseOpenGL);
	EXPECT_EQ(config.m_uiSFXVolume, 3u);
	EXPECT_EQ(config.m_uiMusicVolume, 4u);
	EXPECT_EQ(config.m_pCallbacks, pReceiver);
}
