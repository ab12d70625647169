/*
 * Runs the engine's main loop against the scripted receiver and checks ticks, frames, keys,
 * closing, screenshots and volume settings. A test fills in the receiver's hooks and the
 * configuration first, because StartEngine reads the configuration and calls the Initialise hook;
 * Run then calls Update and Render until m_bQuit is set. Hooks capture the test's local variables
 * by reference, and the checks read them after Run returns. The receiver's limit of 600 ticks ends
 * a run whose expected event does not arrive.
 */
#include "tests/engine/EngineFixture.h"

#include "platform/FileSystem.h"

#include <allegro5/allegro_image.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace
{
// Events the test makes itself, fed into the engine's queue like any other.
class InjectedEvents
{
public:
	InjectedEvents() { al_init_user_event_source(&m_source); }
	// This takes the source out of the queues it is registered with. Test locals are destroyed
	// before the fixture's members, so it runs while m_engine is still alive.
	~InjectedEvents() { al_destroy_user_event_source(&m_source); }

	ALLEGRO_EVENT_SOURCE* GetSource() { return &m_source; }

	void Key(ALLEGRO_EVENT_TYPE type, int keyCode)
	{
		ALLEGRO_EVENT event {};
		event.type = type;
		event.keyboard.keycode = keyCode;
		al_emit_user_event(&m_source, &event, nullptr);
	}

	void Emit(ALLEGRO_EVENT_TYPE type)
	{
		ALLEGRO_EVENT event {};
		event.type = type;
		al_emit_user_event(&m_source, &event, nullptr);
	}

private:
	// Queues refer to this object by address once it is registered, so it must stay where it is
	// while the engine uses it.
	ALLEGRO_EVENT_SOURCE m_source;
};

class EngineRunTest : public EngineDisplayTest
{
};
}

TEST_F(EngineRunTest, WindowReceiverTicksFramesAndKeys)
{
	InjectedEvents events;
	bool pressed = false;
	bool released = false;
	// The hook runs inside StartEngine, so the source is connected before the first tick.
	m_receiver.m_fnInitialise = [&](CKelvraEngine& engine) { engine.RegisterEventSource(events.GetSource()); };
	m_receiver.m_fnUpdate = [&](CKelvraEngine& engine) {
		if (!pressed && m_receiver.m_uiTicks >= 2)
		{
			events.Key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_A);
			pressed = true;
		}
		// One injected key down leads to further KeyDown calls with held set until the key up
		// arrives, so the release waits for at least three calls, one of them held.
		const bool repeated = std::any_of(m_receiver.m_vecKeyDowns.begin(), m_receiver.m_vecKeyDowns.end(),
		                                  [](const ScriptedReceiver::KeyPress& press) { return press.m_bHeld; });
		if (repeated && m_receiver.m_vecKeyDowns.size() >= 3 && !released)
		{
			events.Key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_A);
			released = true;
		}
		if (!m_receiver.m_vecKeyUps.empty() && m_receiver.m_uiFrames >= 3 && m_receiver.m_uiTicks > 10)
			engine.m_bQuit = true;
	};

	ASSERT_TRUE(StartEngine());
	ASSERT_NE(m_engine.GetDisplay(), nullptr);
	EXPECT_EQ(al_get_display_width(m_engine.GetDisplay()), 320);
	EXPECT_EQ(al_get_display_height(m_engine.GetDisplay()), 240);
	ASSERT_EQ(m_receiver.m_vecInitialised.size(), 1u);
	EXPECT_EQ(m_receiver.m_vecInitialised[0].m_uiWidth, 320u);
	EXPECT_EQ(m_receiver.m_vecInitialised[0].m_uiHeight, 240u);

	EXPECT_TRUE(m_engine.Run());

	EXPECT_GT(m_receiver.m_uiTicks, 10u);
	EXPECT_LT(m_receiver.m_uiTicks, m_receiver.m_uiTickLimit) << "the key never came through";
	EXPECT_GE(m_receiver.m_uiFrames, 3u);
	ASSERT_GE(m_receiver.m_vecKeyDowns.size(), 3u);
	EXPECT_EQ(m_receiver.m_vecKeyDowns[0].m_iKeyCode, ALLEGRO_KEY_A);
	EXPECT_FALSE(m_receiver.m_vecKeyDowns[0].m_bHeld);
	for (size_t i = 1; i < m_receiver.m_vecKeyDowns.size(); ++i)
	{
		EXPECT_EQ(m_receiver.m_vecKeyDowns[i].m_iKeyCode, ALLEGRO_KEY_A);
		EXPECT_TRUE(m_receiver.m_vecKeyDowns[i].m_bHeld);
	}
	EXPECT_EQ(m_receiver.m_vecKeyUps, (std::vector<int> {ALLEGRO_KEY_A}));
	EXPECT_EQ(m_receiver.m_uiCloses, 1u);
	EXPECT_EQ(m_receiver.m_uiFatalErrors, 0u);
}

TEST_F(EngineRunTest, DisplayCloseCallsCloseWithoutEndingTheLoop)
{
	InjectedEvents events;
	uint32_t closesSeen = 0;
	m_receiver.m_fnInitialise = [&](CKelvraEngine& engine) { engine.RegisterEventSource(events.GetSource()); };
	m_receiver.m_fnUpdate = [&](CKelvraEngine& engine) {
		if (m_receiver.m_uiTicks == 2)
			events.Emit(ALLEGRO_EVENT_DISPLAY_CLOSE);
		// Remembers the tick at which the close was first seen; three more ticks after it show
		// that the loop carried on.
		if (m_receiver.m_uiCloses == 1 && closesSeen == 0)
			closesSeen = m_receiver.m_uiTicks;
		if (closesSeen != 0 && m_receiver.m_uiTicks >= closesSeen + 3)
			engine.m_bQuit = true;
	};
	ASSERT_TRUE(StartEngine());
	EXPECT_TRUE(m_engine.Run());
	EXPECT_NE(closesSeen, 0u);
	EXPECT_GE(m_receiver.m_uiTicks, closesSeen + 3);
	// One call for the display event and one for the end of the run.
	EXPECT_EQ(m_receiver.m_uiCloses, 2u);
}

TEST_F(EngineRunTest, QuitSetBeforeRunClosesAtOnce)
{
	ASSERT_TRUE(StartEngine());
	// The flag is tested before the first tick, so Run returns without an Update but still closes.
	m_engine.m_bQuit = true;
	EXPECT_TRUE(m_engine.Run());
	EXPECT_EQ(m_receiver.m_uiTicks, 0u);
	EXPECT_EQ(m_receiver.m_uiCloses, 1u);
}

TEST_F(EngineRunTest, ScreenshotIsAPngOfTheBackBuffer)
{
	const ColourRGB colour {10, 200, 30};
	bool saved = false;
	bool secondSaved = true;
	bool sameSecond = false;
	std::string path;
	m_receiver.m_fnRender = [&](CKelvraEngine& engine) {
		engine.ClearScreen(colour);
		// Saves once, on the third frame. A path that is not empty marks it as done, in case more
		// frames still come.
		if (m_receiver.m_uiFrames < 3 || !path.empty())
			return;
		const std::string before = engine.GetScreenshotPath();
		saved = engine.SaveScreenshot();
		// File names go down to the second, so a second save within the same second finds its name
		// taken and is refused. If the clock moves on between the two, sameSecond is false and
		// that check is left out.
		secondSaved = engine.SaveScreenshot();
		sameSecond = engine.GetScreenshotPath() == before;
		path = before;
		engine.m_bQuit = true;
	};
	ASSERT_TRUE(StartEngine());
	ASSERT_TRUE(m_engine.Run());
	ASSERT_TRUE(saved);
	if (sameSecond)
	{
		EXPECT_FALSE(secondSaved) << "a second screenshot in the same second";
	}

	const std::string folder = m_strDocuments + "/My Games\\Kelvra Test\\screenshots\\";
	ASSERT_EQ(path.rfind(folder, 0), 0u) << path;
	EXPECT_EQ(path.substr(path.size() - 4), ".png");
	ASSERT_TRUE(FileExists(path));

	// The engine's path mixes slashes and backslashes, so MapPath turns it into one that Allegro
	// can open.
	ALLEGRO_BITMAP* pImage = al_load_bitmap(MapPath(path).c_str());
	ASSERT_NE(pImage, nullptr);
	EXPECT_EQ(al_get_bitmap_width(pImage), 320);
	EXPECT_EQ(al_get_bitmap_height(pImage), 240);
	for (const auto& [x, y] : {std::pair {5, 5}, std::pair {160, 120}, std::pair {319, 239}})
	{
		unsigned char r = 0, g = 0, b = 0;
		al_unmap_rgb(al_get_pixel(pImage, x, y), &r, &g, &b);
		EXPECT_EQ(r, 10) << x << "," << y;
		EXPECT_EQ(g, 200) << x << "," << y;
		EXPECT_EQ(b, 30) << x << "," << y;
	}
	al_destroy_bitmap(pImage);
}

TEST_F(EngineRunTest, ScreenshotNameIsTheUnpaddedUtcDateAndTime)
{
	ASSERT_TRUE(StartEngine());
	const std::time_t before = std::time(nullptr);
	const std::string path = m_engine.GetScreenshotPath();
	const std::time_t after = std::time(nullptr);
	bool matched = false;
	// The clock may pass to the next second during the call, so the name may match the time taken
	// before or after it. Without padding, day 5 of month 3 at 07:08:09 gives 53, the year, and
	// -789.png.
	for (const std::time_t when : {before, after})
	{
		std::tm utc {};
		gmtime_r(&when, &utc);
		const std::string name = std::to_string(utc.tm_mday) + std::to_string(utc.tm_mon + 1) +
		                         std::to_string(utc.tm_year + 1900) + "-" + std::to_string(utc.tm_hour) +
		                         std::to_string(utc.tm_min) + std::to_string(utc.tm_sec) + ".png";
		matched = matched || path == m_strDocuments + "/My Games\\Kelvra Test\\screenshots\\" + name;
	}
	EXPECT_TRUE(matched) << path;
}

TEST_F(EngineRunTest, EmptyGameNameSavesUnderUnnamedGame)
{
	m_config.m_strGameName.clear();
	ASSERT_TRUE(StartEngine());
	EXPECT_TRUE(m_engine.SaveScreenshot());
	EXPECT_EQ(m_engine.GetGameName(), "UNNAMED GAME");
	EXPECT_TRUE(FolderExists(m_strDocuments + "/My Games/UNNAMED GAME/screenshots"));
}

TEST_F(EngineRunTest, OverlayGathersFrameStatistics)
{
	m_config.m_bShowFrameRate = true;
	m_receiver.m_fnUpdate = [&](CKelvraEngine& engine) {
		// More than 60 frames and ticks, a full second at the configured rates, so that there is
		// an average to read.
		if (m_receiver.m_uiFrames > 70 && m_receiver.m_uiTicks > 70)
			engine.m_bQuit = true;
	};
	ASSERT_TRUE(StartEngine());
	ASSERT_TRUE(m_engine.Run());
	EXPECT_GT(m_engine.GetFrameStatistics().GetAverageFrameRate(), 0u);
}

TEST_F(EngineRunTest, VolumeAboveTenResetsBoth)
{
	// 11 is above the limit of 10, and the valid 3 is reset along with it. Initialise writes the
	// corrected values back into m_config.
	m_config.m_uiMusicVolume = 11;
	m_config.m_uiSFXVolume = 3;
	ASSERT_TRUE(StartEngine());
	EXPECT_EQ(m_config.m_uiMusicVolume, 10u);
	EXPECT_EQ(m_config.m_uiSFXVolume, 10u);
	EXPECT_DOUBLE_EQ(m_engine.m_dMusicVolume, 1.0);
	EXPECT_DOUBLE_EQ(m_engine.m_dSFXVolume, 1.0);
	EXPECT_NE(ReadLogText().find("Invalid music or SFX volume values passed. Reverting to defaults."),
	          std::string::npos);
}

TEST_F(EngineRunTest, VolumesAreTenthsOfTheConfiguredValues)
{
	m_config.m_uiMusicVolume = 4;
	m_config.m_uiSFXVolume = 7;
	ASSERT_TRUE(StartEngine());
	EXPECT_NEAR(m_engine.m_dMusicVolume, 0.4, 1e-9);
	EXPECT_NEAR(m_engine.m_dSFXVolume, 0.7, 1e-9);
	EXPECT_FALSE(m_engine.HasFatalErrorBeenRaised());
}

TEST_F(EngineRunTest, KeyPressedOnTheDisplayReachesTheReceiver)
{
	if (std::system("command -v xdotool > /dev/null 2>&1") != 0)
		GTEST_SKIP() << "xdotool is not installed";
	// A title of its own, so that tests running side by side never press
	// keys in each other's windows.
	const std::string title = "Kelvra key test " + std::to_string(::getpid());
	m_config.m_strWindowTitle = title;
	// A value other than 0 means that xdotool has not yet succeeded. Trying on every third tick
	// from tick 3 allows 50 attempts by tick 150, well below the limit of 600.
	int result = -1;
	int attempts = 0;
	m_receiver.m_fnUpdate = [&](CKelvraEngine& engine) {
		// The window may take a moment to be found and focused when many
		// tests share the display, so a failed attempt is tried again.
		if (result != 0 && attempts < 50 && m_receiver.m_uiTicks >= 3 && m_receiver.m_uiTicks % 3 == 0)
		{
			++attempts;
			const std::string command =
			    "xdotool search --name '^" + title + "$' windowfocus --sync key --delay 30 b > /dev/null 2>&1";
			// The call blocks the tick until xdotool ends, so its key events are handled after it.
			result = std::system(command.c_str());
		}
		if (!m_receiver.m_vecKeyUps.empty() && m_receiver.m_uiTicks > 10)
			engine.m_bQuit = true;
	};
	ASSERT_TRUE(StartEngine());
	ASSERT_TRUE(m_engine.Run());
	EXPECT_EQ(result, 0);
	ASSERT_FALSE(m_receiver.m_vecKeyDowns.empty());
	EXPECT_EQ(m_receiver.m_vecKeyDowns[0].m_iKeyCode, ALLEGRO_KEY_B);
	EXPECT_FALSE(m_receiver.m_vecKeyDowns[0].m_bHeld);
	ASSERT_FALSE(m_receiver.m_vecKeyUps.empty());
	for (const int key : m_receiver.m_vecKeyUps)
		EXPECT_EQ(key, ALLEGRO_KEY_B);
}

TEST_F(EngineRunTest, EveryFrameStartsFromABlackBackBuffer)
{
	std::vector<ColourRGB> seen;
	m_receiver.m_fnRender = [&](CKelvraEngine& engine) {
		unsigned char r = 0, g = 0, b = 0;
		// The pixel is read before the frame is painted white. From the second frame on, a back
		// buffer that was not cleared could show that white.
		al_unmap_rgb(al_get_pixel(al_get_backbuffer(engine.GetDisplay()), 10, 10), &r, &g, &b);
		seen.push_back({r, g, b});
		engine.ClearScreen(kColourWhite);
		if (seen.size() >= 3)
			engine.m_bQuit = true;
	};
	ASSERT_TRUE(StartEngine());
	ASSERT_TRUE(m_engine.Run());
	ASSERT_GE(seen.size(), 3u);
	for (const ColourRGB& colour : seen)
		EXPECT_EQ(colour, kColourBlack);
}
