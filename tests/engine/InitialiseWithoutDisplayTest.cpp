/*
 * Exercises the engine as far as it goes without a display: the values a new configuration starts
 * with, the refusal to run before a successful Initialise, and the message box. A refused
 * configuration must leave the engine as it was constructed, so both rates still read 0.
 */
#include "engine/KelvraEngine.h"

#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

TEST(EngineConfig, DefaultsAsDocumented)
{
	const CKelvraEngineConfig config;
	EXPECT_EQ(config.m_uiWidth, 800u);
	EXPECT_EQ(config.m_uiHeight, 600u);
	EXPECT_FALSE(config.m_bFullscreen);
	EXPECT_TRUE(config.m_strGameName.empty());
	EXPECT_TRUE(config.m_strWindowTitle.empty());
	EXPECT_EQ(config.m_uiFramesPerSecond, 30u);
	EXPECT_EQ(config.m_uiTicksPerSecond, 30u);
	EXPECT_FALSE(config.m_bShowFrameRate);
	EXPECT_FALSE(config.m_bUseOpenGL);
	EXPECT_EQ(config.m_uiMusicVolume, 10u);
	EXPECT_EQ(config.m_uiSFXVolume, 10u);
	EXPECT_EQ(config.m_pCallbacks, nullptr);
}

TEST(EngineStartup, ConstructedEngineHasNoRatesAndRunRefusesToStart)
{
	CKelvraEngine engine;
	EXPECT_EQ(engine.GetFramesPerSecond(), 0u);
	EXPECT_EQ(engine.GetTicksPerSecond(), 0u);
	EXPECT_EQ(engine.GetDisplay(), nullptr);
	EXPECT_FALSE(engine.Run());
}

TEST(EngineStartup, ConfigurationWithoutReceiverIsRefused)
{
	CKelvraEngine engine;
	CKelvraEngineConfig config;
	EXPECT_FALSE(engine.Initialise(config));
	EXPECT_FALSE(engine.Run());
	// The configuration asks for 30 frames per second, so 0 here shows that nothing was taken over
	// from it before the refusal.
	EXPECT_EQ(engine.GetFramesPerSecond(), 0u);
	EXPECT_NE(ReadLogText().find("IKelvraCallbacks is not registered!"), std::string::npos);
	// The refusal is logged and returned as false, but does not count as a fatal error.
	EXPECT_FALSE(engine.HasFatalErrorBeenRaised());
}

TEST(EngineMessageBox, TextIsShownAsItStands)
{
	// Automated runs turn the box into a line on stderr.
	CKelvraEngine engine;
	testing::internal::CaptureStderr();
	engine.ShowMessageBox("Initialisation Error!", "100% %s %n sure");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Initialisation Error!] 100% %s %n sure\n");
}
