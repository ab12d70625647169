/*
 * Exercises the engine's music and sound effects with short files written to a temporary folder.
 * Some tests call the engine's steps directly, such as StepMusicFade, to control each tick; others
 * let Run drive them and quit from the update callback. The current track, the fading flag and the
 * track's stream are the shared state they watch, together with the receiver's counts of finished
 * and faded tracks.
 */
#include "tests/engine/EngineFixture.h"

namespace
{
class EngineAudioTest : public EngineDisplayTest
{
protected:
	void SetUp() override
	{
		EngineDisplayTest::SetUp();
		if (IsSkipped())
			return;
		m_strFolder = MakeTemporaryFolder("audio");
	}

	// The running number gives each track a file of its own within the test's folder.
	uint32_t LoadTrack(double seconds)
	{
		return m_engine.LoadResource(
		    WriteTestTrack(m_strFolder, "track" + std::to_string(++m_iTracks) + ".ogg", seconds));
	}

	std::string m_strFolder;
	int m_iTracks = 0;
};
}

// The volume setting counts in tenths, so 5 gives a gain of 0.5. A track's stream exists while it
// plays: stopping clears both the current track and its stream pointer.
TEST_F(EngineAudioTest, StartedTrackPlaysAtTheMusicVolume)
{
	m_config.m_uiMusicVolume = 5;
	ASSERT_TRUE(StartEngine());
	const uint32_t track = LoadTrack(5.0);
	m_engine.StartMusic(track);
	ASSERT_NE(m_engine.m_pCurrentMusic, nullptr);
	EXPECT_EQ(m_engine.m_pCurrentMusic, m_engine.GetMusicInfo(track));
	EXPECT_NE(m_engine.m_pCurrentMusic->m_pStream, nullptr);
	EXPECT_NEAR(m_engine.GetMusicGain(), 0.5f, 1e-6);
	EXPECT_FALSE(m_engine.HasFatalErrorBeenRaised());
	m_engine.StopMusic();
	EXPECT_EQ(m_engine.m_pCurrentMusic, nullptr);
	EXPECT_EQ(m_engine.GetMusicInfo(track)->m_pStream, nullptr);
}

// While a track is current, starting another does not switch to it: the first stays current and
// the second does not even get a stream.
TEST_F(EngineAudioTest, SecondTrackRestartsTheCurrentOneInstead)
{
	ASSERT_TRUE(StartEngine());
	const uint32_t first = LoadTrack(5.0);
	const uint32_t second = LoadTrack(5.0);
	m_engine.StartMusic(first);
	m_engine.StartMusic(second);
	EXPECT_EQ(m_engine.m_pCurrentMusic, m_engine.GetMusicInfo(first));
	EXPECT_EQ(m_engine.GetMusicInfo(second)->m_pStream, nullptr);
}

TEST_F(EngineAudioTest, MusicVolumeZeroPlaysNothing)
{
	m_config.m_uiMusicVolume = 0;
	ASSERT_TRUE(StartEngine());
	m_engine.StartMusic(LoadTrack(1.0));
	EXPECT_EQ(m_engine.m_pCurrentMusic, nullptr);
}

// The gain drops by 0.01 at the first step. The loop covers steps 2 to 90, through which the track
// must stay current with nothing reported; step 91 ends the fade, clears the track and reports
// once.
TEST_F(EngineAudioTest, FadeLowersTheGainEachTickAndEndsAfter91Ticks)
{
	ASSERT_TRUE(StartEngine());
	m_engine.StartMusic(LoadTrack(5.0));
	ASSERT_NE(m_engine.m_pCurrentMusic, nullptr);
	m_engine.FadeOutMusic();
	EXPECT_TRUE(m_engine.m_bMusicFading);

	m_engine.StepMusicFade();
	EXPECT_NEAR(m_engine.GetMusicGain(), 0.99f, 1e-6);
	for (int tick = 2; tick < 91; ++tick)
	{
		m_engine.StepMusicFade();
		ASSERT_EQ(m_receiver.m_uiMusicFadedOut, 0u) << "tick " << tick;
	}
	ASSERT_NE(m_engine.m_pCurrentMusic, nullptr);
	m_engine.StepMusicFade();
	EXPECT_EQ(m_receiver.m_uiMusicFadedOut, 1u);
	EXPECT_EQ(m_engine.m_pCurrentMusic, nullptr);
	EXPECT_FALSE(m_engine.m_bMusicFading);
	// The gain stays where the fade left it until the next start.
	EXPECT_LT(m_engine.GetMusicGain(), 0.11f);
	// A new start sets the gain from the volume again; otherwise the next track would play at the
	// faded level.
	m_engine.StartMusic(LoadTrack(1.0));
	EXPECT_NEAR(m_engine.GetMusicGain(), 1.0f, 1e-6);
}

TEST_F(EngineAudioTest, FadeWithoutTrackChangesNothing)
{
	ASSERT_TRUE(StartEngine());
	m_engine.FadeOutMusic();
	EXPECT_FALSE(m_engine.m_bMusicFading);
}

// Sets the flag by hand, since FadeOutMusic does not set it without a track. The 200 steps go well
// past the 91 of a full fade, and neither the gain nor the fade count may change.
TEST_F(EngineAudioTest, FadeFlagSetWithoutTrackEndsQuietly)
{
	ASSERT_TRUE(StartEngine());
	const float gain = m_engine.GetMusicGain();
	m_engine.m_bMusicFading = true;
	for (int tick = 0; tick < 200; ++tick)
		m_engine.StepMusicFade();
	EXPECT_FALSE(m_engine.m_bMusicFading);
	EXPECT_EQ(m_receiver.m_uiMusicFadedOut, 0u);
	EXPECT_FLOAT_EQ(m_engine.GetMusicGain(), gain);
}

// Stopping cancels the fade without reporting it, so the receiver does not take a stop for a
// completed fade.
TEST_F(EngineAudioTest, StoppingEndsAFade)
{
	ASSERT_TRUE(StartEngine());
	m_engine.StartMusic(LoadTrack(5.0));
	m_engine.FadeOutMusic();
	m_engine.StopMusic();
	EXPECT_FALSE(m_engine.m_bMusicFading);
	EXPECT_EQ(m_receiver.m_uiMusicFadedOut, 0u);
}

// The track is started in the initialise callback, so it is already current when Run begins. Its
// natural end is reported once as finished, not as faded, and releases the stream.
TEST_F(EngineAudioTest, TrackThatEndsCallsOnMusicFinished)
{
	m_receiver.m_uiTickLimit = 1200;
	uint32_t track = 0;
	m_receiver.m_fnInitialise = [&](CKelvraEngine& engine) {
		track = engine.LoadResource(WriteTestTrack(m_strFolder, "short.ogg", 0.2));
		engine.StartMusic(track);
	};
	m_receiver.m_fnUpdate = [&](CKelvraEngine& engine) {
		if (m_receiver.m_uiMusicFinished > 0)
			engine.m_bQuit = true;
	};
	ASSERT_TRUE(StartEngine());
	ASSERT_NE(m_engine.m_pCurrentMusic, nullptr);
	ASSERT_TRUE(m_engine.Run());
	EXPECT_EQ(m_receiver.m_uiMusicFinished, 1u);
	EXPECT_EQ(m_engine.m_pCurrentMusic, nullptr);
	EXPECT_EQ(m_engine.GetMusicInfo(track)->m_pStream, nullptr);
	EXPECT_EQ(m_receiver.m_uiMusicFadedOut, 0u);
}

// Loading a track does not need the file: it still yields handle 1 without a fatal error. The
// missing file shows up in StartMusic, which logs it and leaves no track current.
TEST_F(EngineAudioTest, MissingTrackFileFailsWhenPlayed)
{
	ASSERT_TRUE(StartEngine());
	const uint32_t track = m_engine.LoadResource(m_strFolder + "/missing.ogg");
	ASSERT_EQ(track, 1u);
	EXPECT_FALSE(m_engine.HasFatalErrorBeenRaised());
	m_engine.StartMusic(track);
	EXPECT_EQ(m_engine.m_pCurrentMusic, nullptr);
	EXPECT_NE(ReadLogText().find("[Unable to reinitialise audio stream]"), std::string::npos);
}

// The gain is the call volume times the effects volume in tenths. Handle 5 was not loaded, so the
// fatal error tells whether the lookup took place: at 0.3 * 0.3 = 0.09 the call returns before it,
// at 0.3 it does not.
TEST_F(EngineAudioTest, QuietSoundIsNotPlayedNorLookedUp)
{
	m_config.m_uiSFXVolume = 3;
	ASSERT_TRUE(StartEngine());
	m_engine.PlaySound(5, 0.3f, 1); // gain 0.09
	EXPECT_FALSE(m_engine.HasFatalErrorBeenRaised());
	m_engine.PlaySound(5, 1.0f, 1); // gain 0.3: looked up
	EXPECT_TRUE(m_engine.HasFatalErrorBeenRaised());
	EXPECT_NE(ReadLogText().find("[Requested invalid sound resource]"), std::string::npos);
}

TEST_F(EngineAudioTest, GainOfExactlyATenthIsPlayed)
{
	// An effects volume of 1 and a call volume of 1.0 give a gain of 0.1,
	// which plays: the invalid handle is looked up and fails.
	m_config.m_uiSFXVolume = 1;
	ASSERT_TRUE(StartEngine());
	m_engine.PlaySound(5, 1.0f, 1);
	EXPECT_TRUE(m_engine.HasFatalErrorBeenRaised());
}

TEST_F(EngineAudioTest, TrackThatEndsDuringAFadeReportsOnlyItsEnd)
{
	// At one tick per second the fade would take 91 seconds; the short track
	// ends long before, however slowly the sound device plays it.
	m_config.m_uiTicksPerSecond = 1;
	m_receiver.m_uiTickLimit = 1200;
	m_receiver.m_fnInitialise = [&](CKelvraEngine& engine) {
		engine.StartMusic(engine.LoadResource(WriteTestTrack(m_strFolder, "fading.ogg", 0.2)));
		engine.FadeOutMusic();
	};
	m_receiver.m_fnUpdate = [&](CKelvraEngine& engine) {
		// Quits on either report, so a fade wrongly reported first would end the run and show in
		// the counts below.
		if (m_receiver.m_uiMusicFinished > 0 || m_receiver.m_uiMusicFadedOut > 0)
			engine.m_bQuit = true;
	};
	ASSERT_TRUE(StartEngine());
	ASSERT_TRUE(m_engine.m_bMusicFading);
	ASSERT_TRUE(m_engine.Run());
	EXPECT_EQ(m_receiver.m_uiMusicFinished, 1u);
	EXPECT_EQ(m_receiver.m_uiMusicFadedOut, 0u);
	EXPECT_FALSE(m_engine.m_bMusicFading);
	EXPECT_EQ(m_engine.m_pCurrentMusic, nullptr);
}

TEST_F(EngineAudioTest, SoundPlaysOnEitherSide)
{
	ASSERT_TRUE(StartEngine());
	const uint32_t sample = m_engine.LoadResource(WriteTestSample(m_strFolder, "hit.wav"));
	ASSERT_EQ(sample, 1u);
	// Tries three side values with a loaded sample; none of them may raise a fatal error.
	for (const int side : {0, 1, 2})
		m_engine.PlaySound(sample, 0.1f, side);
	EXPECT_FALSE(m_engine.HasFatalErrorBeenRaised());
}
