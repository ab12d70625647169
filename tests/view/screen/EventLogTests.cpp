/*
 * Checks how long lines stay in CEventLog, how the power core alarm is held back, how the front
 * line is taken away and which colour a kind gets. Each test builds its own log and calls Update
 * once per simulated tick, so time here is counted in calls. Lines leave from the front, oldest
 * first.
 */
#include <gtest/gtest.h>

#include "view/effects/EventLog.h"

namespace
{
TEST(EventLogTest, ALineLastsExactlyOneHundredTicks)
{
	CEventLog log;
	log.AddEvent("first", 0);
	for (int tick = 0; tick < 50; ++tick)
		log.Update();
	// Added 50 ticks after the first line, this one must outlast it by 50. After the next loop the
	// first has 100 - 99 = 1 tick left and goes on the 100th update; the second then needs 50
	// more.
	log.AddEventAt("second", EntityPos(1, 2, 3), 3);
	for (int tick = 0; tick < 49; ++tick)
		log.Update();
	ASSERT_EQ(log.GetEventCount(), 2u);
	EXPECT_EQ(log.GetOldestEvent()->m_uiLifetime, 1u);
	log.Update();
	ASSERT_EQ(log.GetEventCount(), 1u);
	EXPECT_EQ(log.GetOldestEvent()->m_strText, "second");
	EXPECT_TRUE(log.GetOldestEvent()->m_bHasSource);
	EXPECT_EQ(log.GetOldestEvent()->m_Source, EntityPos(1, 2, 3));
	for (int tick = 0; tick < 50; ++tick)
		log.Update();
	EXPECT_TRUE(log.IsEmpty());
}

TEST(EventLogTest, TheCoreAlarmPostsOncePerHundredTicks)
{
	CEventLog log;
	EXPECT_TRUE(log.OnPowerCoreUnderAttack(EntityPos(4, 5, 6)));
	for (int tick = 0; tick < 50; ++tick)
		log.Update();
	EXPECT_FALSE(log.OnPowerCoreUnderAttack(EntityPos(4, 5, 6)));
	EXPECT_EQ(log.GetEventCount(), 1u);
	const auto spAlarm = log.GetOldestEvent();
	EXPECT_EQ(spAlarm->m_strText, "Powercore under attack!");
	EXPECT_EQ(spAlarm->m_uiKind, 4u);
	EXPECT_EQ(spAlarm->m_Source, EntityPos(4, 5, 6));
	for (int tick = 0; tick < 49; ++tick)
		log.Update();
	// 99 ticks after the alarm was posted it is still refused. Refused calls must not restart the
	// wait, or the call after the 100th update would fail too.
	EXPECT_FALSE(log.OnPowerCoreUnderAttack(EntityPos(4, 5, 6)));
	log.Update();
	EXPECT_TRUE(log.OnPowerCoreUnderAttack(EntityPos(4, 5, 6)));
}

TEST(EventLogTest, TheFrontLineCanBeTakenAway)
{
	CEventLog log;
	log.RemoveOldestEvent(); // nothing to take
	log.AddEvent("a", 0);
	log.AddEvent("b", 0);
	log.RemoveOldestEvent();
	ASSERT_EQ(log.GetEventCount(), 1u);
	EXPECT_EQ(log.GetOldestEvent()->m_strText, "b");
	EXPECT_FALSE(log.GetOldestEvent()->m_bHasSource);
	EXPECT_FALSE(IsValidEntityPos(log.GetOldestEvent()->m_Source));
}

TEST(EventLogTest, EachKindHasItsColourAndUnknownKindsLookLikeInformation)
{
	const struct
	{
		uint32_t uiKind;
		ColourRGB colour;
	} cases[] = {{0, {238, 238, 238}}, {1, {50, 151, 255}}, {2, {244, 164, 96}},
	             {3, {244, 164, 96}},  {4, {255, 0, 0}},    {7, {50, 151, 255}}};
	for (const auto& c : cases)
		EXPECT_TRUE(CEventLog::GetKindColour(c.uiKind) == c.colour) << c.uiKind;
}
}
