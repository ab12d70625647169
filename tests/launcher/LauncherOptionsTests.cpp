/*
 * Checks the two conversions between the stored launcher options and the state of the launcher
 * dialog. ApplyStoredOptions turns optional stored values and the length of the resolution list
 * into a dialog state, and is run once per row of a case table. CollectOptionsToStore goes the
 * other way and is checked on fixed states. The last test chains the two, so values that are in
 * range must survive the round trip.
 */
#include "launcher/LauncherOptions.h"

#include <gtest/gtest.h>

namespace
{
struct StoredCase
{
	const char* m_szName;
	// Brace order is fullscreen, OpenGL, debug, resolution, music, sound effects. State() takes
	// the two volumes the other way round, so stored {.., 3u, 7u} is expected as State(.., 7, 3).
	StoredLauncherOptions m_stored;
	// Length of the resolution list: with 5 entries a stored index of 3 is kept and 7 falls back
	// to 0, while an empty list gives -1.
	size_t m_uiEntries;
	LauncherDialogState m_expected;
};

LauncherDialogState State(bool fullscreen, bool openGL, bool openGLEnabled, bool debug, int resolution, uint32_t sfx,
                          uint32_t music)
{
	return {fullscreen, openGL, openGLEnabled, debug, resolution, sfx, music};
}

// With no volume stored both are 10, but once one is stored the missing one counts as 0. A volume
// above 10 resets the pair: music 3 with effects 11 gives 10 and 10. The OpenGL box is enabled
// only when fullscreen is exactly 1.
const StoredCase kStoredCases[] = {
	{"FirstRun", {}, 5, State(false, false, false, false, 0, 10, 10)},
	{"OnlyDebugStored", {{}, {}, 1u, {}, {}, {}}, 5, State(false, false, false, true, 0, 10, 10)},
	{"ResolutionPastTheList", {{}, {}, {}, 7u, {}, {}}, 5, State(false, false, false, false, 0, 10, 10)},
	{"ResolutionInTheList", {{}, {}, {}, 3u, {}, {}}, 5, State(false, false, false, false, 3, 10, 10)},
	{"ResolutionNoneSelectedStored", {{}, {}, {}, 0xFFFFFFFFu, {}, {}}, 5, State(false, false, false, false, 0, 10, 10)},
	{"MusicOnlyStored", {{}, {}, {}, {}, 4u, {}}, 5, State(false, false, false, false, 0, 0, 4)},
	{"SoundEffectsAboveTen", {{}, {}, {}, {}, 3u, 11u}, 5, State(false, false, false, false, 0, 10, 10)},
	{"MusicHuge", {{}, {}, {}, {}, 0x80000000u, 2u}, 5, State(false, false, false, false, 0, 10, 10)},
	{"BothVolumes", {{}, {}, {}, {}, 3u, 7u}, 5, State(false, false, false, false, 0, 7, 3)},
	{"FullscreenTwoIsOff", {2u, {}, {}, {}, {}, {}}, 5, State(false, false, false, false, 0, 10, 10)},
	{"FullscreenWithOpenGL", {1u, 1u, 0u, 2u, 5u, 6u}, 5, State(true, true, true, false, 2, 6, 5)},
	{"OpenGLCheckedWithoutFullscreen", {0u, 1u, 0u, 1u, {}, {}}, 5, State(false, true, false, false, 1, 10, 10)},
	{"EmptyListSelectsNothing", {1u, 0u, 0u, 0u, 0u, 0u}, 0, State(true, false, true, false, -1, 0, 0)},
	{"FirstRunEmptyList", {}, 0, State(false, false, false, false, -1, 10, 10)},
};

class StoredOptionsToDialog : public testing::TestWithParam<StoredCase>
{
};

TEST_P(StoredOptionsToDialog, ShowsTheRuleResult)
{
	const StoredCase& c = GetParam();
	const LauncherDialogState state = ApplyStoredOptions(c.m_stored, c.m_uiEntries);
	EXPECT_EQ(state.m_bFullscreen, c.m_expected.m_bFullscreen);
	EXPECT_EQ(state.m_bForceOpenGL, c.m_expected.m_bForceOpenGL);
	EXPECT_EQ(state.m_bForceOpenGLEnabled, c.m_expected.m_bForceOpenGLEnabled);
	EXPECT_EQ(state.m_bDebug, c.m_expected.m_bDebug);
	EXPECT_EQ(state.m_iResolutionIndex, c.m_expected.m_iResolutionIndex);
	EXPECT_EQ(state.m_uiSFXVolume, c.m_expected.m_uiSFXVolume);
	EXPECT_EQ(state.m_uiMusicVolume, c.m_expected.m_uiMusicVolume);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredOptionsToDialog, testing::ValuesIn(kStoredCases),
                         [](const testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.m_szName); });

TEST(OptionsToStore, WritesEveryValueWithTheCheckMarkOfADisabledBox)
{
	const StoredLauncherOptions stored = CollectOptionsToStore(State(false, true, false, true, 2, 7, 3));
	EXPECT_EQ(stored.m_oFullscreen, 0u);
	EXPECT_EQ(stored.m_oOpenGL, 1u);
	EXPECT_EQ(stored.m_oDebug, 1u);
	EXPECT_EQ(stored.m_oResolution, 2u);
	EXPECT_EQ(stored.m_oSFXVolume, 7u);
	EXPECT_EQ(stored.m_oMusicVolume, 3u);
}

TEST(OptionsToStore, NothingSelectedIsStoredAsAllBitsSet)
{
	// The index -1 becomes 0xFFFFFFFF as an unsigned value. Read back with a filled list, it
	// selects entry 0, as the ResolutionNoneSelectedStored row shows.
	EXPECT_EQ(CollectOptionsToStore(State(true, false, true, false, -1, 0, 10)).m_oResolution, 0xFFFFFFFFu);
}

TEST(OptionsToStore, WhatWasShownComesBackUnchanged)
{
	const StoredLauncherOptions stored {1u, 1u, 0u, 3u, 4u, 9u};
	// The list needs more than 3 entries here, or the stored resolution 3 would come back as 0.
	const StoredLauncherOptions again = CollectOptionsToStore(ApplyStoredOptions(stored, 5));
	EXPECT_EQ(again.m_oFullscreen, stored.m_oFullscreen);
	EXPECT_EQ(again.m_oOpenGL, stored.m_oOpenGL);
	EXPECT_EQ(again.m_oDebug, stored.m_oDebug);
	EXPECT_EQ(again.m_oResolution, stored.m_oResolution);
	EXPECT_EQ(again.m_oMusicVolume, stored.m_oMusicVolume);
	EXPECT_EQ(again.m_oSFXVolume, stored.m_oSFXVolume);
}
}
