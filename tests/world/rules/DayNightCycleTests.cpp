/*
 * Drives the day and night cycle of the game logic tick by tick and compares its tick, ambient
 * light, announcements and dial sprite with tables of expected values. InitialiseDayNightCycle
 * takes the day length, the cycle length and the starting tick, and each UpdateDayNightCycle moves
 * one tick on. The light goes to the world map, and the changes go to a recording sound interface
 * whose call list the tests read. Further tests cover unset and impossible cycles, the validity
 * check and the random draw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "platform/Random.h"
#include "tests/world/fakes/RecordingSFX.h"
#include "world/WorldMap.h"
#include "world/rules/DayNightCycle.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

namespace
{
	// Wires a game logic to a real world map and a player team but to no entity manager, which the
	// cycle does not need here.
	class DayNightCycleTests : public ::testing::Test
	{
	protected:
		DayNightCycleTests() { m_Logic.SetSFXInterface(&m_SFX); }

		// Ticks until the cycle tick is the given one (at most one cycle).
		void RunToTick(uint32_t tick)
		{
			// Does nothing if the tick is already reached. The guard ends the loop for a tick that
			// the cycle never takes, so a caller that depends on arriving must check the tick.
			for (uint32_t guard = 0; m_Logic.GetCycleTick() != tick && guard < 200000; ++guard)
				m_Logic.UpdateDayNightCycle();
		}

		std::vector<std::string> DayNightCalls() const
		{
			std::vector<std::string> calls;
			// rfind with position 0 tests for a prefix only, so other recorded calls do not
			// disturb the comparison.
			for (const std::string& call : m_SFX.m_vecCalls)
				if (call.rfind("OnDayNightChanged", 0) == 0)
					calls.push_back(call);
			return calls;
		}

		CWorldMap m_World;
		CTeam m_Team{true};
		// Takes the addresses of the world and the team, which are declared above it and so
		// already exist.
		CGameLogic m_Logic{&m_World, nullptr, &m_Team};
		CRecordingSFX m_SFX;
	};

	struct LightCase
	{
		// Dusk takes 675 ticks. At tick 9338, d = 338 and 255 - 338 x 255 / 675 = 127.3, cut to
		// 127. Dawn mirrors it: at 17438, f = 338 gives 127.7, again 127. Values under 16 are
		// raised to 16, as at 9631, where the ramp alone would still give 16.6 but soon falls
		// below.
		uint32_t uiTick; // the cycle tick after the update
		uint32_t uiLight;
	};

	// A day of 9000 ticks and a cycle of 17775: the light through the day,
	// the dusk ramp (d = T - 9000), the night and the dawn ramp
	// (f = T - 17100), up to the wrap.
	const LightCase kLightCases[] = {
		{1, 255},     {9000, 255},  {9001, 254},  {9338, 127},  {9629, 17},
		{9631, 16},   {9675, 16},   {9676, 16},   {13000, 16},  {17100, 16},
		{17101, 16},  {17144, 16},  {17146, 17},  {17438, 127}, {17774, 254},
	};

	TEST_F(DayNightCycleTests, TheAmbientLightFollowsTheDuskAndDawnRamps)
	{
		m_Logic.InitialiseDayNightCycle(9000, 17775, 0);
		// The rows rise in tick, so a single pass through the cycle reaches all of them after one
		// initialisation.
		for (const LightCase& c : kLightCases)
		{
			RunToTick(c.uiTick);
			ASSERT_EQ(m_Logic.GetCycleTick(), c.uiTick);
			EXPECT_EQ(m_World.GetAmbientLight(), c.uiLight) << "tick " << c.uiTick;
		}
	}

	TEST_F(DayNightCycleTests, TheCycleWrapsAtItsLengthAndAnnouncesEachChangeOnce)
	{
		m_Logic.InitialiseDayNightCycle(9000, 17775, 0);
		RunToTick(17774);
		// Thousands of night ticks have passed by now, yet the change was announced once. At light
		// 254 it still counts as night, because night ends at the wrap and not with the dawn ramp.
		EXPECT_EQ(DayNightCalls(), (std::vector<std::string>{"OnDayNightChanged night"}));
		EXPECT_TRUE(m_Logic.IsNight());

		m_Logic.UpdateDayNightCycle();
		// Tick 17774 plus one is the cycle length, which becomes 0; updating never leaves the tick
		// at 17775.
		EXPECT_EQ(m_Logic.GetCycleTick(), 0u);
		EXPECT_EQ(m_World.GetAmbientLight(), 255u);
		EXPECT_FALSE(m_Logic.IsNight());
		EXPECT_EQ(DayNightCalls(), (std::vector<std::string>{"OnDayNightChanged night", "OnDayNightChanged day"}));

		// A second cycle the same way.
		for (uint32_t tick = 0; tick < 17775; ++tick)
			m_Logic.UpdateDayNightCycle();
		EXPECT_EQ(m_Logic.GetCycleTick(), 0u);
		EXPECT_EQ(DayNightCalls(), (std::vector<std::string>{"OnDayNightChanged night", "OnDayNightChanged day",
		                                                    "OnDayNightChanged night", "OnDayNightChanged day"}));
	}

	struct InitialiseCase
	{
		// Night proper starts at 9000 + 675 = 9675, so 9674 still leaves the light alone. Tick
		// 17500 lies on the dawn ramp, but initialising there darkens to 16 all the same; the ramp
		// takes over with the updates.
		uint32_t uiTick;
		bool bAnnounce;
		uint32_t uiLightAfter; // the ambient light right after initialising, from 200
		const char* pszCalls;  // OnDayNightChanged calls made by the initialisation
	};

	// With a day of 9000 and a cycle of 17775: only the night proper, from
	// the end of dusk, darkens at once; the loader's call announces nothing.
	const InitialiseCase kInitialiseCases[] = {
		{0, true, 200, ""},
		{9000, true, 200, ""},
		{9674, true, 200, ""},
		{9675, true, 16, "night"},
		{17000, true, 16, "night"},
		{17500, true, 16, "night"},
		{9675, false, 16, ""},
	};

	TEST_F(DayNightCycleTests, InitialisingInTheNightDarkensAtOnce)
	{
		for (const InitialiseCase& c : kInitialiseCases)
		{
			// The recorder and the logic serve all rows, so each row starts with an empty call
			// list and a light of 200, which is neither the day's 255 nor the night's 16.
			m_SFX.m_vecCalls.clear();
			m_World.SetAmbientLight(200);
			m_Logic.InitialiseDayNightCycle(9000, 17775, c.uiTick, c.bAnnounce);
			EXPECT_EQ(m_World.GetAmbientLight(), c.uiLightAfter) << c.uiTick;
			const std::vector<std::string> expected =
				*c.pszCalls ? std::vector<std::string>{std::string("OnDayNightChanged ") + c.pszCalls}
				            : std::vector<std::string>{};
			EXPECT_EQ(DayNightCalls(), expected) << c.uiTick;
			// Initialising does not set the state that IsNight reports, even in the rows that
			// darken and announce the night.
			EXPECT_FALSE(m_Logic.IsNight());
		}
	}

	TEST_F(DayNightCycleTests, ACycleStartedInsideDuskAnnouncesNightOnItsFirstTick)
	{
		m_Logic.InitialiseDayNightCycle(9000, 17775, 9300);
		// Dusk is not yet night proper, so the start itself stays silent and the first update, to
		// tick 9301, makes the announcement.
		EXPECT_TRUE(DayNightCalls().empty());
		m_Logic.UpdateDayNightCycle();
		EXPECT_EQ(DayNightCalls(), (std::vector<std::string>{"OnDayNightChanged night"}));
		EXPECT_EQ(m_World.GetAmbientLight(), 141u); // 255 - 301 / 675 x 255
	}

	struct DialCase
	{
		// An eighth of the day is 1125 ticks: 2249 is in eighth 1 and shows 210, 2250 is in eighth
		// 2 and shows 211. At night, 11193 gives 2193 x 8 / 8775 = 1 and 218, while 11194 gives 2
		// and 219. Tick 17775 alone gives 8 and so 225.
		uint32_t uiTick;
		uint32_t uiSprite;
	};

	// Day 9000, cycle 17775, so the night has 8775 ticks: each eighth of the
	// day or the night has its look, the first two eighths share one.
	const DialCase kDialCases[] = {
		{0, 210},     {1124, 210},  {2249, 210},  {2250, 211},  {3375, 212}, {4500, 213},
		{7875, 216},  {8999, 216},  {9000, 218},  {9001, 218},  {11193, 218}, {11194, 219},
		{16679, 224}, {17774, 224}, {17775, 225},
	};

	TEST_F(DayNightCycleTests, TheDialShowsTheEighthOfTheDayOrNight)
	{
		for (const DialCase& c : kDialCases)
		{
			// Each row sets its tick directly, which is the only way to hold 17775, since an
			// update would wrap it to 0.
			m_Logic.InitialiseDayNightCycle(9000, 17775, c.uiTick, false);
			EXPECT_EQ(static_cast<uint32_t>(m_Logic.GetDayNightDialSprite()), c.uiSprite) << c.uiTick;
		}
	}

	TEST_F(DayNightCycleTests, TheDialOfAnUnsetOrEmptyNightCycleStaysInRange)
	{
		EXPECT_EQ(static_cast<uint32_t>(m_Logic.GetDayNightDialSprite()), 218u);
		// Day and cycle are equal, so the night has no ticks and cannot be divided into eighths;
		// the dial falls back to the first night sprite.
		m_Logic.InitialiseDayNightCycle(900, 900, 900, false);
		EXPECT_EQ(static_cast<uint32_t>(m_Logic.GetDayNightDialSprite()), 218u);
	}

	TEST_F(DayNightCycleTests, AnUnsetCycleWarnsOnceAndDoesNothingElse)
	{
		const std::string warning = "Day night cycle transitions not yet set";
		// Counts are compared with a starting value because the log keeps the lines of earlier
		// tests.
		const size_t before = CountInLog(warning);
		m_World.SetAmbientLight(200);
		for (int tick = 0; tick < 50; ++tick)
			m_Logic.UpdateDayNightCycle();
		EXPECT_EQ(CountInLog(warning), before + 1);
		EXPECT_EQ(m_Logic.GetCycleTick(), 0u);
		EXPECT_EQ(m_World.GetAmbientLight(), 200u);
		EXPECT_TRUE(m_SFX.m_vecCalls.empty());

		// A cycle of one zero length counts as unset too.
		m_Logic.InitialiseDayNightCycle(9000, 0, 0);
		// Initialising makes the warning due again, so these 50 updates add exactly one more line.
		for (int tick = 0; tick < 50; ++tick)
			m_Logic.UpdateDayNightCycle();
		EXPECT_EQ(CountInLog(warning), before + 2);
		EXPECT_EQ(m_Logic.GetCycleTick(), 0u);
	}

	TEST_F(DayNightCycleTests, ImpossibleValuesAreLoggedAndKept)
	{
		const std::string tickError = "Initialising day night cycle produced invalid current tick position";
		const std::string timingError = "Initialising day night cycle produced invalid day and night timings";
		const size_t ticksBefore = CountInLog(tickError);
		const size_t timingsBefore = CountInLog(timingError);
		// Tick 20000 lies beyond the cycle of 17775. The error is logged, but the value is stored
		// unclamped.
		m_Logic.InitialiseDayNightCycle(9000, 17775, 20000, false);
		EXPECT_EQ(CountInLog(tickError), ticksBefore + 1);
		EXPECT_EQ(m_Logic.GetCycleTick(), 20000u);
		// A day of 9000 does not fit into a cycle of 8000; both lengths are still kept as given.
		m_Logic.InitialiseDayNightCycle(9000, 8000, 100, false);
		EXPECT_EQ(CountInLog(timingError), timingsBefore + 1);
		EXPECT_EQ(m_Logic.GetDayLength(), 9000u);
		EXPECT_EQ(m_Logic.GetCycleLength(), 8000u);
	}

	TEST_F(DayNightCycleTests, ATickBeyondTheCycleWrapsOnTheNextUpdate)
	{
		m_Logic.InitialiseDayNightCycle(9000, 17775, 20000, false);
		// A tick past the end wraps to 0 like one that just reaches it, and the wrap announces day
		// although no night was announced before.
		m_Logic.UpdateDayNightCycle();
		EXPECT_EQ(m_Logic.GetCycleTick(), 0u);
		EXPECT_EQ(m_World.GetAmbientLight(), 255u);
		EXPECT_EQ(DayNightCalls(), (std::vector<std::string>{"OnDayNightChanged day"}));
	}

	struct ValidityCase
	{
		uint32_t uiDay;
		uint32_t uiCycle;
		uint32_t uiTick;
		bool bValid;
	};

	// The day must be above zero, the cycle longer than the day and the tick no larger than the
	// cycle. The tick may equal the length, so 17775 passes and 17776 fails; 1, 2, 2 is the
	// smallest cycle with both a day and a night.
	const ValidityCase kValidityCases[] = {
		{9000, 17775, 0, true},  {9000, 17775, 17775, true}, {1, 2, 2, true},
		{0, 17775, 0, false},    {9000, 0, 0, false},        {9000, 9000, 0, false},
		{9000, 8000, 0, false},  {9000, 17775, 17776, false}, {0, 0, 0, false},
	};

	TEST(DayNightCycleValidityTests, ACycleNeedsADayANightAndATickWithinIt)
	{
		for (const ValidityCase& c : kValidityCases)
			EXPECT_EQ(IsValidDayNightCycle(c.uiDay, c.uiCycle, c.uiTick), c.bValid)
				<< c.uiDay << " " << c.uiCycle << " " << c.uiTick;
	}

	TEST(DayNightCycleValidityTests, RandomCyclesAreValidAndWithinTheirRanges)
	{
		for (uint32_t seed = 1; seed <= 300; ++seed)
		{
			SRand(seed);
			const DayNightCycle cycle = DrawRandomDayNightCycle();
			EXPECT_TRUE(IsValidDayNightCycle(cycle.m_uiDayLength, cycle.m_uiCycleLength, cycle.m_uiCycleTick));
			EXPECT_EQ(cycle.m_uiDayLength % 900, 0u);
			EXPECT_GE(cycle.m_uiDayLength, 9000u);
			EXPECT_LE(cycle.m_uiDayLength, 18000u);
			// The night is 8 to 15 blocks of 900 ticks plus the 675 of one ramp, so 7875 to 14175.
			// If the cycle were shorter than the day, this would wrap and fail the range checks.
			const uint32_t night = cycle.m_uiCycleLength - cycle.m_uiDayLength;
			EXPECT_EQ((night - 675) % 900, 0u);
			EXPECT_GE(night, 8u * 900 + 675);
			EXPECT_LE(night, 15u * 900 + 675);
		}
	}

	TEST(DayNightCycleValidityTests, RandomisingDrawsThreeNumbersInOrder)
	{
		SRand(99);
		// Repeats the draws in their order: day, night, then tick. The tick draw depends on the
		// length from the first two, and swapping any of them would change every result. The + 1
		// lets the tick equal the cycle length.
		const uint32_t u = 10 + static_cast<uint32_t>(Rand()) % 11;
		const uint32_t n = static_cast<uint32_t>(Rand()) & 7;
		const uint32_t length = (u + 8 + n) * 900 + 675;
		const uint32_t tick = static_cast<uint32_t>(Rand()) % (length + 1);

		CWorldMap world;
		CTeam team(true);
		CGameLogic logic(&world, nullptr, &team);
		// Seeded again right before the call, so nothing constructed above can shift the sequence.
		SRand(99);
		logic.RandomiseDayNightCycle(false);
		EXPECT_EQ(logic.GetDayLength(), u * 900);
		EXPECT_EQ(logic.GetCycleLength(), length);
		EXPECT_EQ(logic.GetCycleTick(), tick);
	}
}
