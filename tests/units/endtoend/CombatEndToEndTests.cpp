#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/Random.h"
#include "tests/units/endtoend/PlayWorld.h"
#include "tests/world/fakes/RecordingStatistics.h"

namespace
{
bool AnyShotInFlight(const CProjectileManager& projectiles)
{
	for (const auto& entry : projectiles.GetProjectileTable())
		if (!entry.second->m_bHit)
			return true;
	return false;
}

size_t LootSounds(const CRecordingSFX& sfx)
{
	return static_cast<size_t>(std::count_if(sfx.m_vecCalls.begin(), sfx.m_vecCalls.end(), [](const std::string& call)
	                                         { return call.rfind("PlaySoundEffect 7 ", 0) == 0; }));
}

bool IsListed(const CEntityManager& manager, const std::shared_ptr<ICharacterEntity>& spUnit)
{
	const auto& units = manager.GetEntities();
	return std::find(units.begin(), units.end(), spUnit) != units.end();
}

// Experience as one growing number across promotions.
uint64_t Progress(const EntityStats& stats)
{
	return static_cast<uint64_t>(stats.m_uiLevel) << 32 | stats.m_uiExperience;
}
}

// A warrior and a trooper meet on open ground, each left to find the other
// by itself, and fight until one is dead and no shot is left in the air. The
// winner has its kill and its experience. Walking onto the corpse loots it:
// the corpse leaves the container and the lists, and walking off and back
// finds nothing more.
TEST(CombatEndToEndTest, ATrooperAndAWarriorFightAndTheWinnerLootsTheCorpse)
{
	int warriorWins = 0;
	int trooperWins = 0;
	for (uint32_t seed = 1; seed <= 8; ++seed)
	{
		SRand(seed);
		CRecordingStatistics statistics;
		CPlayWorld world(24, 64);
		world.StartPlay(world.Ground(20, 60), world.Ground(21, 56));
		const std::shared_ptr<ICharacterEntity> spWarrior = world.Spawn(eEntityAlienWarrior, world.Ground(8, 20));
		const std::shared_ptr<ICharacterEntity> spTrooper = world.Spawn(eEntityHumanTrooper, world.Ground(8, 28));
		ASSERT_TRUE(spWarrior && spTrooper);
		// Every other fight the warrior comes in wounded, so both sides win some.
		if (seed % 2 == 0)
			spWarrior->GetStats().m_uiCurrentHealth = 8;
		const uint64_t warriorBefore = Progress(spWarrior->GetStats());
		const uint64_t trooperBefore = Progress(spTrooper->GetStats());

		int tick = 0;
		for (; tick < 20000; ++tick)
		{
			ASSERT_EQ(world.Tick(), "") << "seed " << seed << " tick " << tick;
			if ((spWarrior->IsDead() || spTrooper->IsDead()) && !AnyShotInFlight(world.m_Projectiles))
				break;
		}
		ASSERT_LT(tick, 20000) << "seed " << seed << ": nobody died";
		if (spWarrior->IsDead() && spTrooper->IsDead())
			continue; // the last shots in the air took both
		const std::shared_ptr<ICharacterEntity> spWinner = spWarrior->IsDead() ? spTrooper : spWarrior;
		const std::shared_ptr<ICharacterEntity> spCorpse = spWarrior->IsDead() ? spWarrior : spTrooper;
		warriorWins += spWinner == spWarrior;
		trooperWins += spWinner == spTrooper;
		EXPECT_EQ(spWinner->GetStats().m_uiKills, 1u) << seed;
		EXPECT_GT(Progress(spWinner->GetStats()), spWinner == spWarrior ? warriorBefore : trooperBefore) << seed;
		EXPECT_EQ(statistics.Get(PlayStatistic::kEnemySoldiersKilled), spWinner == spWarrior ? 1 : 0) << seed;
		ASSERT_TRUE(IsListed(world.m_EntityManager, spCorpse));

		// The winner walks onto the corpse, and the corpse is gone.
		const EntityPos grave = spCorpse->GetPosition();
		const EntityPos start = spWinner->GetPosition();
		const size_t lootSounds = LootSounds(world.m_SFX);
		spWinner->SetMoveTarget(grave);
		for (tick = 0; tick < 3000 && spWinner->GetPosition() != grave; ++tick)
			ASSERT_EQ(world.Tick(), "") << "seed " << seed << " tick " << tick;
		ASSERT_EQ(spWinner->GetPosition(), grave) << seed;
		EXPECT_FALSE(IsListed(world.m_EntityManager, spCorpse)) << seed;
		EXPECT_EQ(world.UnitAt(grave), spWinner) << seed;
		EXPECT_EQ(statistics.Get(PlayStatistic::kCorpsesLooted), spWinner == spWarrior ? 1 : 0) << seed;
		EXPECT_EQ(LootSounds(world.m_SFX), lootSounds + 1) << seed;

		// Off and back: nothing is left to loot.
		for (const EntityPos& target : {start, grave})
		{
			spWinner->SetMoveTarget(target);
			for (tick = 0; tick < 3000 && spWinner->GetPosition() != target; ++tick)
				ASSERT_EQ(world.Tick(), "") << "seed " << seed << " tick " << tick;
			ASSERT_EQ(spWinner->GetPosition(), target) << seed;
		}
		EXPECT_EQ(statistics.Get(PlayStatistic::kCorpsesLooted), spWinner == spWarrior ? 1 : 0) << seed;
		EXPECT_EQ(LootSounds(world.m_SFX), lootSounds + 1) << seed;
	}
	EXPECT_GT(warriorWins, 0);
	EXPECT_GT(trooperWins, 0);
}
