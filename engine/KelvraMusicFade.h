#pragma once

// One logic tick of a music fade-out: the gain drops by 0.01 (kept as a
// float); at 0.1 or less the fade is over. From 1.0 that takes 91 ticks.
inline float NextMusicFadeGain(float gain)
{
	return gain - 0.01f;
}

inline bool IsMusicFadeOver(float gain)
{
	return gain <= 0.1f;
}
