/*
 * Draws, starts and advances the day and night cycle, and turns its tick into ambient light, day
 * or night notices and a dial sprite. Each update moves the tick on by one, then tests the dusk
 * ramp, the dawn ramp and the wrap in that order. Light is set only in the ramps, at the wrap and
 * on a start past dusk; in between, the map keeps its last level.
 */
#include <cmath>
#include <cstdint>

#include "engine/KelvraLog.h"
#include "platform/Random.h"
#include "world/SFXInterface.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"

namespace
{
	constexpr uint32_t kCycleSpan = 900;

	// A share of the way through a ramp, 0 to 8.
	uint32_t Eighths(uint32_t done, uint32_t length)
	{
		if (length == 0)
			return 0;
		// Rounds down: 450 of 900 gives 4, and only done == length reaches 8.
		return static_cast<uint32_t>(std::trunc(static_cast<double>(done) / length * 8.0));
	}
}

DayNightCycle DrawRandomDayNightCycle()
{
	DayNightCycle cycle;
	const uint32_t spans = 10 + static_cast<uint32_t>(Rand()) % 11;
	cycle.m_uiDayLength = spans * kCycleSpan;
	cycle.m_uiCycleLength = (spans + 8 + (static_cast<uint32_t>(Rand()) & 7)) * kCycleSpan + kDayNightTransitionTicks;
	// The + 1 lets the tick equal the cycle length; the next update then steps past the end and
	// wraps.
	cycle.m_uiCycleTick = static_cast<uint32_t>(Rand()) % (cycle.m_uiCycleLength + 1);
	return cycle;
}

bool IsValidDayNightCycle(uint32_t dayLength, uint32_t cycleLength, uint32_t cycleTick)
{
	return dayLength > 0 && dayLength < cycleLength && cycleTick <= cycleLength;
}

void CGameLogic::RandomiseDayNightCycle(bool bAnnounce)
{
	const DayNightCycle cycle = DrawRandomDayNightCycle();
	InitialiseDayNightCycle(cycle.m_uiDayLength, cycle.m_uiCycleLength, cycle.m_uiCycleTick, bAnnounce);
}

// Stores the values even when it logs them as invalid, and lets the missing-cycle warning be
// logged once more.
void CGameLogic::InitialiseDayNightCycle(uint32_t dayLength, uint32_t cycleLength, uint32_t cycleTick, bool bAnnounce)
{
	m_uiDayLength = dayLength;
	m_uiCycleLength = cycleLength;
	m_uiCycleTick = cycleTick;
	m_bCycleWarningLogged = false;
	if (cycleLength < dayLength)
		CKelvraLog::GetInstance()->Error("Initialising day night cycle produced invalid day and night timings");
	if (cycleTick > cycleLength)
		CKelvraLog::GetInstance()->Error("Initialising day night cycle produced invalid current tick position");

	// Inside the dusk and dawn ramps the next tick sets the light.
	if (static_cast<uint64_t>(cycleTick) >= static_cast<uint64_t>(dayLength) + kDayNightTransitionTicks)
	{
		SetAmbientLight(kNightLight);
		if (bAnnounce && m_pSFX != nullptr)
			m_pSFX->OnDayNightChanged(false);
	}
}

void CGameLogic::UpdateDayNightCycle()
{
	if (m_uiDayLength == 0 || m_uiCycleLength == 0)
	{
		// Once: a game whose cycle was never set would otherwise fill the log
		// at fifteen entries a second.
		if (!m_bCycleWarningLogged)
			CKelvraLog::GetInstance()->Warning("Day night cycle transitions not yet set");
		m_bCycleWarningLogged = true;
		return;
	}

	++m_uiCycleTick;
	// Signed, so that the differences below go negative before a ramp begins instead of wrapping
	// to huge values.
	const int64_t tick = m_uiCycleTick;
	const int64_t transition = kDayNightTransitionTicks;

	const int64_t dusk = tick - static_cast<int64_t>(m_uiDayLength);
	if (dusk >= 1 && dusk <= transition)
	{
		// Falls towards 0 but is held at kNightLight: 338 ticks into dusk gives 127, and tick 675
		// gives 0, raised to 16.
		const double level = std::trunc(kDayLight - static_cast<double>(dusk) / transition * kDayLight);
		SetAmbientLight(level < kNightLight ? kNightLight : static_cast<uint32_t>(level));
		if (!m_bNight)
		{
			if (m_pSFX != nullptr)
				m_pSFX->OnDayNightChanged(false);
			// Dusk is announced once, not on each of its 675 ticks; the wrap clears the flag for
			// the next dusk.
			m_bNight = true;
		}
	}

	// Counts 1 to 675 and ends on the cycle's last tick: a cycle of 16875 starts its dawn at tick
	// 16201.
	const int64_t dawn = tick - static_cast<int64_t>(m_uiCycleLength) + transition;
	if (dawn >= 1 && dawn <= transition)
	{
		const double level = std::trunc(static_cast<double>(dawn) / transition * kDayLight);
		SetAmbientLight(level < kNightLight ? kNightLight : static_cast<uint32_t>(level));
	}

	// A tick beyond the cycle's end (impossible saved values) wraps as well,
	// rather than leaving the world in the dark for good.
	if (m_uiCycleTick >= m_uiCycleLength)
	{
		m_uiCycleTick = 0;
		if (m_pSFX != nullptr)
			m_pSFX->OnDayNightChanged(true);
		m_bNight = false;
		SetAmbientLight(kDayLight);
	}
}

EWorldSprites CGameLogic::GetDayNightDialSprite() const
{
	uint32_t first = eSpriteOrbOfTime1;
	uint32_t eighths = 0;
	if (m_uiCycleTick < m_uiDayLength)
		eighths = Eighths(m_uiCycleTick, m_uiDayLength);
	else
	{
		first = eSpriteOrbOfTime9;
		if (m_uiCycleLength > m_uiDayLength)
			eighths = Eighths(m_uiCycleTick - m_uiDayLength, m_uiCycleLength - m_uiDayLength);
	}
	// A tick beyond the cycle's end gives more than 8, which would run past the eight looks of the
	// night.
	if (eighths > 8)
		eighths = 8;
	// The first look covers the first two eighths.
	return static_cast<EWorldSprites>(eighths <= 1 ? first : first + eighths - 1);
}

void CGameLogic::SetAmbientLight(uint32_t level)
{
	if (m_pWorldMap != nullptr)
		m_pWorldMap->SetAmbientLight(level);
}
