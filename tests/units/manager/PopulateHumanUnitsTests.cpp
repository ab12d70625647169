/*
 * Generates one world from a fixed seed and populates it with human units several times, to check
 * that the result depends on the random seed. The world is built once for the suite and shared,
 * while a run gets teams, a rules object and a manager of its own, so no units carry over to the
 * next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Random.h"
#include "tests/units/support/EntityInvariants.h"
#include "tests/world/generation/GenerationTestSupport.h"
#include "units/manager/EntityManager.h"
#include "world/WorldMap.h"
#include "world/generation/WorldGenerator.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

namespace
{
struct Placed
{
	EntityPos pos;
	EEntityType type;
	// Lets two runs be compared whole as vectors, order included.
	bool operator==(const Placed&) const = default;
};

// A generated default world, shared by the tests of this file.
class PopulateHumanUnitsTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		MakeScratchFolder("populate");
		s_pWorld = new CWorldMap();
		s_pWorld->SetWorldSize(24, 512, 1024);
		CWorldGenerator generator(*s_pWorld, GetDataFolder());
		generator.GenerateFromSeed(24, 512, 1024, 4242, 1);
	}
	static void TearDownTestSuite() { delete s_pWorld; }

	// Faults are added to the text in pFaults instead of asserted, so a run goes on and returns
	// its full list.
	static std::vector<Placed> Populate(uint32_t seed, std::string* pFaults)
	{
		CTeam player(true), humans(false);
		CGameLogic logic(s_pWorld, nullptr, &player);
		CEntityManager manager(s_pWorld, &player, &humans, &logic, nullptr);
		manager.GetEntityContainer().Initialise(s_pWorld->GetColumns(), s_pWorld->GetRows());
		// Seeding just before the placement gives equal seeds the same random draws.
		SRand(seed);
		manager.PopulateHumanUnits();
		std::vector<Placed> placed;
		for (const auto& sp : manager.GetEntities())
		{
			placed.push_back({sp->GetPosition(), sp->GetEntityType()});
			if (!manager.IsStandablePosition(sp->GetPosition()))
				*pFaults += "unit on an unstandable cell\n";
			if (s_pWorld->GetSurfaceLevel(sp->GetPosition().x, sp->GetPosition().y) != sp->GetPosition().z)
				*pFaults += "unit below the surface\n";
		}
		*pFaults += CheckEntityInvariants(manager);
		if (!manager.GetPlayerEntities().empty())
			*pFaults += "a human unit in the player list\n";
		return placed;
	}

	static CWorldMap* s_pWorld;
};
CWorldMap* PopulateHumanUnitsTest::s_pWorld = nullptr;
}

TEST_F(PopulateHumanUnitsTest, SameSeedSameGarrisonOnStandableSurfaceCells)
{
	std::string faults;
	const std::vector<Placed> first = Populate(77, &faults);
	const std::vector<Placed> second = Populate(77, &faults);
	EXPECT_EQ(faults, "");
	EXPECT_EQ(first, second);
	// One cell in 1572 rolls a hit; most of them are usable.
	EXPECT_GT(first.size(), 100u);
	// In whole numbers 512 * 1024 / 1572 is 333, so the limit is 383 units.
	EXPECT_LT(first.size(), 512u * 1024u / 1572u + 50u);
	EXPECT_NE(Populate(78, &faults), first);
}
