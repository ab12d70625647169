/*
 * Turns the ticks played into the text for the time survived, and the remaining delay into the
 * darkness of the scene.
 */
#include "view/panels/GameOverTexts.h"

std::string FormatTimePlayed(uint32_t ticksPlayed, uint32_t cycleLength)
{
	uint32_t days = 0;
	uint32_t hours = 0;
	uint32_t minutes = 0;
	if (ticksPlayed != 0 && cycleLength != 0)
	{
		// With a cycle of 2400 ticks, 3656 ticks make 1 day, 12 hours of 100 ticks and, from the
		// last 56, 33 minutes.
		const double day = cycleLength;
		const double hour = day / 24.0;
		const double minute = hour / 60.0;
		double rest = ticksPlayed;
		days = static_cast<uint32_t>(rest / day);
		rest -= days * day;
		hours = static_cast<uint32_t>(rest / hour);
		rest -= hours * hour;
		minutes = static_cast<uint32_t>(static_cast<double>(static_cast<uint64_t>(rest)) / minute);
	}
	return std::to_string(days) + " days " + std::to_string(hours) + " hours " + std::to_string(minutes) + " mins";
}

uint32_t GetGameOverFadePercent(uint32_t gameOverDelay)
{
	// In double, a delay above 50 goes below zero and ends as 0 instead of wrapping round.
	const double fade = 100.0 - (static_cast<double>(gameOverDelay) / 50.0) * 100.0;
	if (fade <= 0.0)
		return 0;
	return fade > 85.0 ? 85u : static_cast<uint32_t>(fade);
}
