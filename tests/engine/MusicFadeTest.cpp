/*
 * Steps a gain down tick by tick and checks how long the fade lasts and where it ends.
 */
#include "engine/KelvraMusicFade.h"

#include <gtest/gtest.h>

TEST(MusicFade, FromFullGainTakes91Ticks)
{
	float gain = 1.0f;
	int ticks = 0;
	while (true)
	{
		// The tick that ends the fade counts too, but its gain is dropped: 91 ticks, 90 gains
		// kept.
		++ticks;
		const float next = NextMusicFadeGain(gain);
		if (IsMusicFadeOver(next))
			break;
		gain = next;
		ASSERT_LT(ticks, 1000);
	}
	EXPECT_EQ(ticks, 91);
	// The last gain the mixer keeps is just above 0.1.
	EXPECT_GT(gain, 0.1f);
	EXPECT_LT(gain, 0.11f);
}

TEST(MusicFade, LowGainEndsAtOnce)
{
	EXPECT_TRUE(IsMusicFadeOver(NextMusicFadeGain(0.11f)));
	EXPECT_TRUE(IsMusicFadeOver(0.1f));
	EXPECT_FALSE(IsMusicFadeOver(0.2f));
}
