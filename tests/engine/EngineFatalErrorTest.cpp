/*
 * Checks what the engine's fatal error path does: it logs the message, saves a screenshot and
 * calls the receiver's OnFatalError, and does so once per run. It does not stop the loop, and
 * before a display exists it still logs that the screenshot failed.
 */
#include "tests/engine/EngineFixture.h"
#include "tests/engine/LogCount.h"

#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"

namespace
{
class EngineFatalErrorTest : public EngineDisplayTest
{
};
}

TEST_F(EngineFatalErrorTest, RunsOncePerRunAndEndsInTheReceiver)
{
	ASSERT_TRUE(StartEngine());
	ASSERT_EQ(m_engine.LoadFont(kFontPath, 14), 1u);
	m_engine.FatalError("first 100% failure");
	// The second call leaves no trace: no log line, no second screenshot and no second call to the
	// receiver.
	m_engine.FatalError("second failure");

	const std::string log = ReadLogText();
	EXPECT_EQ(CountOccurrences(log, "Kelvra has encountered an error [first 100% failure] and will close."), 1u);
	EXPECT_EQ(log.find("second failure"), std::string::npos);
	EXPECT_EQ(CountOccurrences(log, "Screenshot at point of error saved."), 1u);
	EXPECT_EQ(m_receiver.m_uiFatalErrors, 1u);
	EXPECT_TRUE(m_engine.HasFatalErrorBeenRaised());

	std::vector<std::string> shots;
	ListFilesWithExtension(m_strDocuments + "/My Games/Kelvra Test/screenshots", shots, "png");
	EXPECT_EQ(shots.size(), 1u);
}

TEST_F(EngineFatalErrorTest, WithoutAFontNothingIsDrawnButTheRestHappens)
{
	ASSERT_TRUE(StartEngine());
	m_engine.FatalError("no font yet");
	EXPECT_EQ(m_receiver.m_uiFatalErrors, 1u);
	EXPECT_NE(ReadLogText().find("Screenshot at point of error saved."), std::string::npos);
}

TEST_F(EngineFatalErrorTest, EngineKeepsRunningAfterwards)
{
	m_receiver.m_fnUpdate = [&](CKelvraEngine& engine) {
		// Run goes on after FatalError, so the test sets m_bQuit itself a few ticks later.
		if (m_receiver.m_uiTicks == 2)
			engine.FatalError("during a tick");
		if (m_receiver.m_uiTicks >= 6 && m_receiver.m_uiFrames >= 2)
			engine.m_bQuit = true;
	};
	ASSERT_TRUE(StartEngine());
	EXPECT_TRUE(m_engine.Run());
	EXPECT_EQ(m_receiver.m_uiFatalErrors, 1u);
	EXPECT_GE(m_receiver.m_uiTicks, 6u);
}

TEST(EngineFatalErrorWithoutDisplay, ScreenshotCannotBeSavedBeforeTheDisplayExists)
{
	// The fixture's SetUp does not run for a plain TEST, so the documents folder is redirected
	// here.
	UseTemporaryDocumentsFolder();
	CKelvraEngine engine;
	EXPECT_FALSE(engine.SaveScreenshot());
	engine.FatalError("before start-up");
	EXPECT_NE(ReadLogText().find("Unable to save screenshot at point of error!"), std::string::npos);
}
