/*
 * Checks how floating texts queue, age and disappear. New entries go to the front of the list, and
 * the age decides the rest: a text that has to wait starts below zero, UpdateFloatingText adds one
 * per tick, and the entry is removed at age 20.
 */
#include <gtest/gtest.h>

#include <vector>

#include "units/FloatingText.h"

namespace
{
	// Ages from front to back, so the newest text comes first.
	std::vector<int32_t> Ages(const FloatingTextList& list)
	{
		std::vector<int32_t> ages;
		for (const FloatingTextEntry& entry : list)
			ages.push_back(entry.m_iAge);
		return ages;
	}

	void Tick(FloatingTextList& list, int ticks)
	{
		for (int i = 0; i < ticks; ++i)
			UpdateFloatingText(list);
	}
}

TEST(FloatingText, TextsInOneTickQueueBehindEachOtherUpToNine)
{
	FloatingTextList list;
	for (int i = 0; i < 10; ++i)
		AddFloatingTextMessage(list, "text " + std::to_string(i), 2);

	// The first, at age 0, has been dropped.
	EXPECT_EQ(Ages(list), (std::vector<int32_t> {-54, -48, -42, -36, -30, -24, -18, -12, -6}));
	EXPECT_EQ(list.front().m_strText, "text 9");
	EXPECT_EQ(list.back().m_strText, "text 1");
	EXPECT_EQ(list.front().m_uiStyle, 2u);
	EXPECT_EQ(list.front().m_eIconWeapon, eWeaponUnarmed);
}

// A text that follows the newest within six ticks starts that far behind it.
TEST(FloatingText, StartAgeFollowsTheNewestText)
{
	struct Case { int gap; int32_t startAge; };
	// The start age is the newest text's age minus 6, but at most 0. After 5 ticks that is 5 - 6 =
	// -1. After 20 ticks the first text is gone and the second starts at 0 in an empty list.
	const Case cases[] = {{0, -6}, {1, -5}, {5, -1}, {6, 0}, {10, 0}, {19, 0}, {20, 0}};
	for (const Case& c : cases)
	{
		FloatingTextList list;
		AddFloatingTextMessage(list, "first", 0);
		Tick(list, c.gap);
		AddFloatingTextMessage(list, "second", 0);
		EXPECT_EQ(list.front().m_strText, "second") << c.gap;
		EXPECT_EQ(list.front().m_iAge, c.startAge) << c.gap;
	}
}

TEST(FloatingText, IconTakesAnEmptyLineBehindIt)
{
	FloatingTextList list;
	// The icon's text keeps age 0, and an empty line is queued 6 ticks behind it so that the next
	// text leaves room.
	AddFloatingText(list, FloatingTextMessage {0, "Blaster Rifle", eWeaponBlasterRifle});
	ASSERT_EQ(list.size(), 2u);
	EXPECT_EQ(list.back().m_strText, "Blaster Rifle");
	EXPECT_EQ(list.back().m_eIconWeapon, eWeaponBlasterRifle);
	EXPECT_EQ(list.back().m_iAge, 0);
	EXPECT_EQ(list.front().m_strText, "");
	EXPECT_EQ(list.front().m_uiStyle, 1u);
	EXPECT_EQ(list.front().m_eIconWeapon, eWeaponUnarmed);
	EXPECT_EQ(list.front().m_iAge, -6);

	// Unarmed means no icon, so no empty line follows.
	FloatingTextList unarmed;
	AddFloatingText(unarmed, FloatingTextMessage {0, "Unarmed", eWeaponUnarmed});
	EXPECT_EQ(unarmed.size(), 1u);
}

TEST(FloatingText, IconEntriesKeepToTheCap)
{
	FloatingTextList list;
	// Seven messages make 14 entries, more than the list keeps. Start ages still count on from the
	// newest: 13 steps of 6 give -78.
	for (int i = 0; i < 7; ++i)
		AddFloatingText(list, FloatingTextMessage {0, "gain", eWeaponLancerRifle});
	EXPECT_EQ(list.size(), kMaxFloatingTexts);
	EXPECT_EQ(list.front().m_strText, "");
	EXPECT_EQ(list.front().m_iAge, -78);
}

TEST(FloatingText, EntriesLiveTwentyTicksFromAgeZero)
{
	struct Case { int32_t startAge; int ticksAlive; };
	// The ticks alive are 20 minus the start age, so a text at -6 lasts 26.
	const Case cases[] = {{0, 20}, {-6, 26}, {-12, 32}};
	for (const Case& c : cases)
	{
		FloatingTextList list;
		list.push_front(FloatingTextEntry {c.startAge, 0, "x", eWeaponUnarmed});
		Tick(list, c.ticksAlive - 1);
		ASSERT_EQ(list.size(), 1u) << c.startAge;
		EXPECT_EQ(list.front().m_iAge, kFloatingTextLifetime - 1) << c.startAge;
		UpdateFloatingText(list);
		EXPECT_TRUE(list.empty()) << c.startAge;
	}

	// Older entries go first, the newer stay.
	FloatingTextList list;
	AddFloatingTextMessage(list, "old", 0);
	Tick(list, 10);
	AddFloatingTextMessage(list, "new", 0);
	// The old text reaches 20 and goes, while the new one is at 10.
	Tick(list, 10);
	ASSERT_EQ(list.size(), 1u);
	EXPECT_EQ(list.front().m_strText, "new");
	EXPECT_EQ(list.front().m_iAge, 10);
}
