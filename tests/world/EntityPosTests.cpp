/*
 * Checks the grid position type and the per-resource amounts that the world code builds on. The
 * position tests cover validity, equality, ordering and the packed key, then show that containers
 * stay correct when two positions share a key. The amounts tests cover clearing, memory layout and
 * the random roll, which is checked by replaying the same seed.
 */
#include <gtest/gtest.h>

#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Random.h"
#include "world/EntityPos.h"
#include "world/ResourceAmounts.h"

namespace
{
	constexpr uint32_t kNone = kInvalidCoordinate;

	TEST(EntityPosTest, FreshPositionIsNoPosition)
	{
		const EntityPos pos;
		EXPECT_EQ(pos.x, kNone);
		EXPECT_EQ(pos.y, kNone);
		EXPECT_EQ(pos.z, kNone);
		EXPECT_FALSE(IsValidEntityPos(pos));
	}

	TEST(EntityPosTest, ValidOnlyWhenEveryFieldIsBelowTheMarker)
	{
		struct Case
		{
			EntityPos pos;
			bool bValid;
		};
		// The largest valid value in a field is one below the marker, and a single marker field is
		// enough to make the whole position invalid.
		const Case cases[] = {
			{{0, 0, 0}, true},
			{{kNone - 1, kNone - 1, kNone - 1}, true},
			{{kNone, 0, 0}, false},
			{{0, kNone, 0}, false},
			{{3, 4, kNone}, false},
			{{kNone, kNone, kNone}, false},
		};
		for (const Case& c : cases)
			EXPECT_EQ(IsValidEntityPos(c.pos), c.bValid) << c.pos.x << "," << c.pos.y << "," << c.pos.z;
	}

	TEST(EntityPosTest, EqualityComparesAllThreeFields)
	{
		const EntityPos pos(4, 5, 6);
		EXPECT_TRUE(pos == EntityPos(4, 5, 6));
		EXPECT_FALSE(pos != EntityPos(4, 5, 6));
		// Each of these differs from pos in exactly one field, so a comparison that skipped a
		// field would fail here.
		for (const EntityPos& other : {EntityPos(3, 5, 6), EntityPos(4, 6, 6), EntityPos(4, 5, 7)})
		{
			EXPECT_FALSE(pos == other);
			EXPECT_TRUE(pos != other);
		}
	}

	TEST(EntityPosTest, OrdersByColumnThenRowThenLevel)
	{
		// Each entry orders strictly before the next one.
		const std::vector<EntityPos> ordered = {
			{0, 0, 0}, {0, 0, 1}, {0, 256, 0}, {1, 0, 0}, {5, 3, 9}, {5, 4, 0}, {6, 0, 0}, {kNone - 1, 0, 0}, {kNone, 0, 0},
		};
		// Comparing every pair in both directions, and each entry with itself, also proves that no
		// position orders before itself. The list holds {0, 256, 0} before {1, 0, 0}, whose packed
		// keys are equal, so the order cannot rest on the key.
		for (size_t i = 0; i < ordered.size(); ++i)
		{
			for (size_t j = 0; j < ordered.size(); ++j)
			{
				EXPECT_EQ(ordered[i] < ordered[j], i < j) << i << " vs " << j;
			}
		}
	}

	TEST(EntityPosTest, PackedKeyWrapsAndCollides)
	{
		EXPECT_EQ(GetEntityPosKey(EntityPos(1, 2, 3)), (((1u << 8) + 2u) << 8) + 3u);
		// Both give 65536: (0 * 256 + 256) * 256 on the left and (1 * 256 + 0) * 256 on the right.
		// A row of 256 or more spills into the column's part of the key.
		EXPECT_EQ(GetEntityPosKey(EntityPos(0, 256, 0)), GetEntityPosKey(EntityPos(1, 0, 0)));
		// Columns above 65535 wrap out of the 32-bit key.
		EXPECT_EQ(GetEntityPosKey(EntityPos(0x10000, 7, 1)), GetEntityPosKey(EntityPos(0, 7, 1)));
		EXPECT_EQ(EntityPosHash()(EntityPos(0, 256, 0)), EntityPosHash()(EntityPos(1, 0, 0)));
	}

	// Equal hashes only put two positions in the same bucket; equality must still tell them apart,
	// so the key alone must never stand for a position.
	TEST(EntityPosTest, TablesKeepCollidingPositionsApart)
	{
		const EntityPos a(0, 256, 0);
		const EntityPos b(1, 0, 0);

		std::unordered_map<EntityPos, int, EntityPosHash> table;
		table[a] = 1;
		table[b] = 2;
		EXPECT_EQ(table.size(), 2u);
		EXPECT_EQ(table.at(a), 1);
		EXPECT_EQ(table.at(b), 2);

		// No hasher is named here, so this also needs a std::hash specialisation for EntityPos to
		// compile. The repeated a is dropped, leaving two entries.
		std::unordered_set<EntityPos> stdHashed = {a, b, a};
		EXPECT_EQ(stdHashed.size(), 2u);

		const std::set<EntityPos> ordered = {b, a};
		EXPECT_EQ(*ordered.begin(), a);
	}

	TEST(ResourceAmountsTest, ClearZeroesEveryResource)
	{
		ResourceAmounts amounts;
		// Every amount starts non-zero and different, so a resource that Clear missed would show
		// up with its index.
		for (uint32_t i = 0; i < kResourceTypeCount; ++i)
			amounts[i] = 100 + i;
		EXPECT_FALSE(amounts.IsEmpty());
		amounts.Clear();
		for (uint32_t i = 0; i < kResourceTypeCount; ++i)
			EXPECT_EQ(amounts[i], 0u) << i;
		EXPECT_TRUE(amounts.IsEmpty());
	}

	TEST(ResourceAmountsTest, LayoutFollowsTheResourceOrder)
	{
		// Equal size means the amounts are packed as one uint32_t per resource, with no padding or
		// extra members.
		static_assert(sizeof(ResourceAmounts) == kResourceTypeCount * sizeof(uint32_t));
		const uint32_t order[] = {eResourceBiomass, eResourceDirt, eResourceSand, eResourceIce,
		                          eResourceStone, eResourceMinerals, eResourceRareMinerals};
		for (uint32_t i = 0; i < kResourceTypeCount; ++i)
			EXPECT_EQ(order[i], i);
	}

	TEST(ResourceAmountsTest, RollDrawsInYieldOrderAndSkipsEmptyResources)
	{
		// Every resource has a different span, so each draw is told apart.
		ResourceAmounts min;
		ResourceAmounts max;
		// A span is the number of values a roll can give, both ends included. Dirt has index 1 and
		// span 5, so it runs from 10 to 14 and its expected roll is Rand() % 5 + 10.
		const uint32_t spans[kResourceTypeCount] = {3, 5, 7, 11, 13, 17, 19};
		for (uint32_t i = 0; i < kResourceTypeCount; ++i)
		{
			min[i] = 10 * i;
			max[i] = min[i] + spans[i] - 1;
		}
		// This has to follow the loop, which would otherwise give sand a range of 20 to 26.
		max[eResourceSand] = 0; // no draw for it
		min[eResourceSand] = 0;

		for (uint32_t seed : {1u, 77u, 4242u})
		{
			SRand(seed);
			const ResourceAmounts rolled = RollResourceAmounts(min, max);
			// Taken straight after the roll, this value marks how far the roll advanced the
			// generator.
			const int afterRoll = Rand();

			SRand(seed);
			// Not the enum order: stone is drawn last, although its index comes before both kinds
			// of minerals. Changing the order would give different amounts for the same seed.
			const uint32_t drawOrder[] = {eResourceBiomass, eResourceDirt, eResourceIce, eResourceMinerals,
			                              eResourceRareMinerals, eResourceStone};
			for (const uint32_t resource : drawOrder)
				EXPECT_EQ(rolled[resource], static_cast<uint32_t>(Rand()) % spans[resource] + min[resource]) << resource;
			EXPECT_EQ(rolled[eResourceSand], 0u);
			// After the six replayed draws the next value must match the one kept above; an extra
			// draw for sand would put the two sequences out of step.
			EXPECT_EQ(afterRoll, Rand()) << "one draw per yielded resource";
		}
	}
}
