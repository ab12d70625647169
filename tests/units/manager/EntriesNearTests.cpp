/*
 * Checks the container's narrow search against a plain walk over the same partitions. A seeded
 * generator fills a container, then keeps swapping units, and after each batch of changes one
 * random query runs through both SearchNear and WalkEverything. Both helpers apply the same filter
 * and turn what passes into text, so comparing the two vectors checks the entries and their order
 * at once. ForEachEntryNear may therefore visit units that do not match, but it must not skip,
 * repeat or reorder those that do.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/KelvraUtilities.h"
#include "tests/world/fakes/RecordingSFX.h"
#include "units/classes/AlienEntities.h"
#include "units/classes/HumanEntities.h"
#include "units/manager/PartitionedEntityContainer.h"

namespace
{
// A xorshift generator: a state of zero would stay zero for good, and the multiplier and offset
// give a non-zero start for the seeds 1 to 6 used here. The bound passed to Below must not be
// zero.
class CCrowdRandom
{
public:
	explicit CCrowdRandom(uint32_t seed) : m_uState(seed * 2654435761u + 11u) {}
	uint32_t Below(uint32_t bound)
	{
		m_uState ^= m_uState << 13;
		m_uState ^= m_uState >> 17;
		m_uState ^= m_uState << 5;
		return m_uState % bound;
	}

private:
	uint32_t m_uState;
};

struct Query
{
	EntityPos centre;
	uint32_t columnRadius;
	uint32_t rowRadius;
	bool bPlayerSide;
};

bool Inside(const Query& query, const EntityPos& pos)
{
	// Subtracts the smaller from the larger because the coordinates are unsigned: 3 - 5 would wrap
	// to 4294967294. The edge itself counts as inside, and the level z is not looked at.
	const auto near = [](uint32_t a, uint32_t b, uint32_t radius) { return (a > b ? a - b : b - a) <= radius; };
	return near(pos.x, query.centre.x, query.columnRadius) && near(pos.y, query.centre.y, query.rowRadius);
}

std::string Describe(const EntityPos& pos, const std::shared_ptr<ICharacterEntity>& spEntity)
{
	const char* pszSide = spEntity ? (spEntity->IsPlayerControlled() ? "p" : "h") : "-";
	return FormatString("%u,%u,%u:", pos.x, pos.y, pos.z) + pszSide;
}

// What the search must find: the side's entries inside the rectangle and
// every empty entry, as a walk through the whole of each partition meets them.
std::vector<std::string> WalkEverything(const CPartitionedEntityContainer& container, const Query& query)
{
	std::vector<std::string> found;
	container.ForEachPartitionOverlapping(query.centre, query.columnRadius, query.rowRadius,
	                                      [&](const EntityPartition& partition)
	                                      {
		                                      for (const auto& [pos, spEntity] : partition)
			                                      if (!spEntity || (Inside(query, pos) &&
			                                                        spEntity->IsPlayerControlled() == query.bPlayerSide))
				                                      found.push_back(Describe(pos, spEntity));
	                                      });
	return found;
}

std::vector<std::string> SearchNear(const CPartitionedEntityContainer& container, const Query& query)
{
	std::vector<std::string> found;
	container.ForEachEntryNear(query.centre, query.columnRadius, query.rowRadius, query.bPlayerSide,
	                           [&](const EntityPos& pos, const std::shared_ptr<ICharacterEntity>& spEntity)
	                           {
		                           // The null test has to come first, since the side is asked of
		                           // the unit itself.
		                           if (!spEntity || (Inside(query, pos) &&
		                                             spEntity->IsPlayerControlled() == query.bPlayerSide))
			                           found.push_back(Describe(pos, spEntity));
	                           });
	return found;
}
}

// A crowd of both sides packed into a few partitions, changing between
// searches as units come, go and step on; now and then an empty entry. The
// search near a cell must meet exactly the entries, and in exactly the
// order, that a walk through the whole partitions gives.
TEST(EntriesNearTest, MeetsTheEntriesAWholeWalkMeetsInItsOrder)
{
	for (uint32_t seed = 1; seed <= 6; ++seed)
	{
		CRecordingSFX sfx;
		CPartitionedEntityContainer container;
		container.SetSFXCallback(&sfx);
		container.CountSides(true);
		// Partitions are 64 cells wide, so this makes 3 x 3 of them; the cells drawn below run
		// from 40 to 119 and fall into the first two columns and rows.
		container.Initialise(192, 192);
		CCrowdRandom random(seed);
		std::vector<EntityPos> stored;
		const auto randomCell = [&random]()
		{ return EntityPos(40 + random.Below(80), 40 + random.Below(80), random.Below(4)); };
		const auto add = [&]()
		{
			const EntityPos pos = randomCell();
			std::shared_ptr<ICharacterEntity> spUnit;
			const uint32_t kind = random.Below(40);
			// Only even seeds get empty entries, about one in 40, so the odd seeds cover a crowd
			// without them.
			if (kind == 0 && seed % 2 == 0)
				spUnit = nullptr;
			else if (kind % 2 == 0)
				spUnit = std::make_shared<CAlienWarriorEntity>(std::make_shared<EntityPos>(pos));
			else
				spUnit = std::make_shared<CTestEntity>(std::make_shared<EntityPos>(pos));
			// An occupied cell refuses the unit, so only accepted positions are remembered for
			// later removal.
			if (container.AddEntity(pos, spUnit))
				stored.push_back(pos);
		};
		for (int unit = 0; unit < 900; ++unit)
			add();

		for (int round = 0; round < 400; ++round)
		{
			for (int change = random.Below(4); change > 0 && !stored.empty(); --change)
			{
				const size_t which = random.Below(static_cast<uint32_t>(stored.size()));
				ASSERT_TRUE(container.RemoveEntity(stored[which]));
				stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(which));
				add();
			}
			const uint32_t radius = 1 + random.Below(14);
			const Query query{randomCell(), radius, 2 * radius, random.Below(2) == 0};
			ASSERT_EQ(SearchNear(container, query), WalkEverything(container, query))
				<< "seed " << seed << " round " << round;
		}
		EXPECT_TRUE(sfx.m_vecCalls.empty());
	}
}
