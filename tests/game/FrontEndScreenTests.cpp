/*
 * Drives the splash and about screens by hand and checks their timing, their answers to input and
 * the credits table. Each screen is given a CRecordingGameState, whose m_vecCalls keeps the
 * screen's requests as text in order, so an empty list means that it asked for nothing. Time
 * passes only through Update, one tick a call.
 */
#include "game/AboutScreen.h"
#include "game/SplashScreen.h"
#include "tests/game/fakes/RecordingGameState.h"
#include "view/resources/GameResources.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
	using Calls = std::vector<std::string>;

	// On the way out the opacity is the ticks left to 50, over ten: at 45, (50 - 45) / 10 = 0.5.
	struct OpacityCase
	{
		uint32_t ticks;
		double opacity;
	};

	// In over ten ticks, held, out over the last ten.
	const OpacityCase kOpacityCases[] = {
		{0, 0.0}, {1, 0.1}, {5, 0.5}, {10, 1.0}, {25, 1.0}, {39, 1.0}, {40, 1.0},
		{45, 0.5}, {49, 0.1}, {50, 0.0}, {80, 0.0},
	};
}

TEST(SplashScreen, OpacityFadesInAndOut)
{
	for (const OpacityCase& c : kOpacityCases)
		EXPECT_NEAR(CSplashScreen::GetOpacity(c.ticks), c.opacity, 1e-9) << "tick " << c.ticks;
	// Compared exactly, as the tolerance above would let 0.9999999999 pass for a held image.
	EXPECT_EQ(CSplashScreen::GetOpacity(25), 1.0) << "the held image is drawn plainly";
}

TEST(SplashScreen, HandsOverToTheTitleOnTheFiftiethTickOnly)
{
	CRecordingGameState gameState;
	CSplashScreen splash(gameState);
	for (uint32_t tick = 1; tick <= 49; ++tick)
		splash.Update();
	EXPECT_TRUE(gameState.m_vecCalls.empty());
	splash.Update();
	EXPECT_EQ(gameState.m_vecCalls, (Calls{"ChangeGameState 1 0"}));
	// A 51st tick must not ask for the title again.
	splash.Update();
	EXPECT_EQ(gameState.m_vecCalls.size(), 1u);
}

TEST(SplashScreen, KeysAndButtonsDoNothing)
{
	CRecordingGameState gameState;
	CSplashScreen splash(gameState);
	splash.KeyDown(59, false);
	splash.KeyUp(59);
	splash.MouseDown(true, false);
	splash.MouseUp(true, false);
	splash.MouseUp(false, true);
	splash.Close();
	EXPECT_TRUE(gameState.m_vecCalls.empty());
	EXPECT_EQ(splash.GetTicks(), 0u);
}

TEST(AboutScreen, AReleaseReturnsToTheTitleAndAPressDoesNot)
{
	CRecordingGameState gameState;
	GameResources resources;
	CAboutScreen about(gameState, resources);
	about.KeyDown(65, false);
	about.MouseDown(true, false);
	about.MouseMove(3, 4, 0, true);
	EXPECT_TRUE(gameState.m_vecCalls.empty());

	// A key and either mouse button count alike, and each release makes its own request.
	about.KeyUp(65);
	about.MouseUp(true, false);
	about.MouseUp(false, true);
	EXPECT_EQ(gameState.m_vecCalls, (Calls{"ChangeGameState 1 0", "ChangeGameState 1 0", "ChangeGameState 1 0"}));
}

TEST(AboutScreen, TicksScrollTheBackground)
{
	CRecordingGameState gameState;
	GameResources resources;
	// The last value before the wrap: 1023 + 1 starts again at 0.
	resources.m_uiBackgroundScroll = 1023;
	CAboutScreen about(gameState, resources);
	about.Update();
	EXPECT_EQ(resources.m_uiBackgroundScroll, 0u);
	about.Update();
	EXPECT_EQ(resources.m_uiBackgroundScroll, 1u);
}

TEST(AboutScreen, FourHeadingsEachWithAName)
{
	// Needs an entry for each credit, since kCreditCount bounds the loop.
	const char* kHeadings[] = {"Programming and design", "Art", "Music and sound effects", "Special thanks"};
	for (uint32_t i = 0; i < CAboutScreen::kCreditCount; ++i)
	{
		EXPECT_STREQ(CAboutScreen::kCredits[i].szHeading, kHeadings[i]);
		EXPECT_GT(std::strlen(CAboutScreen::kCredits[i].szName), 0u);
		EXPECT_EQ(CAboutScreen::kCredits[i].iHeadingY, 400 + 60 * static_cast<int>(i));
	}
}

