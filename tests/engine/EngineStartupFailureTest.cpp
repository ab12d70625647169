/*
 * Runs start-up in a child process whose ALSA configuration names a missing sound card, and checks
 * that it stops at the audio step with one fatal error and no receiver initialised. The child
 * folds its checks into its exit code, which is what the parent tests.
 */
#include "tests/engine/EngineFixture.h"

#include <cstdlib>
#include <fstream>

namespace
{
// Start-up in a fresh run of this program, whose audio is pointed at a sound
// card that does not exist before Allegro first looks for one.
class EngineStartupFailureTest : public EngineDisplayTest
{
protected:
	void SetUp() override
	{
		// The threadsafe style runs the program anew for the child instead of only forking, so no
		// audio state from earlier tests comes along. It must be set before EXPECT_EXIT.
		GTEST_FLAG_SET(death_test_style, "threadsafe");
		EngineDisplayTest::SetUp();
	}
};

bool Contains(const std::string& text, const std::string& part)
{
	return text.find(part) != std::string::npos;
}
}

TEST_F(EngineStartupFailureTest, NoAudioStopsStartUpAtItsFirstStep)
{
	EXPECT_EXIT(
	    {
		    const std::string config = MakeTemporaryFolder("no-sound") + "/alsa.conf";
		    std::ofstream(config) << "pcm.!default { type hw card 99 }\nctl.!default { type hw card 99 }\n";
		    ::setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
		    ::setenv("ALSOFT_DRIVERS", "alsa", 1);
		    const bool started = StartEngine();
		    const std::string log = ReadLogText();
		    const bool ok = !started && m_engine.GetFramesPerSecond() == 0 && m_engine.GetTicksPerSecond() == 0 &&
		                    m_receiver.m_vecInitialised.empty() && m_receiver.m_uiFatalErrors == 1 &&
		                    Contains(log, "al_install_audio failed") &&
		                    Contains(log, "Kelvra has encountered an error [Unable to initialise audio ...] and will "
		                                  "close.") &&
		                    !Contains(log, "al_init_acodec_addon failed") && !m_engine.Run();
		    std::_Exit(ok ? 0 : 1);
	    },
	    ::testing::ExitedWithCode(0), "");
}
