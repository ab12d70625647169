#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Random.h"
#include "tests/units/combat/CombatTestSupport.h"
#include "tests/units/support/EntityInvariants.h"
#include "tests/world/fakes/RecordingStatistics.h"
#include "units/classes/AlienEntities.h"
#include "units/classes/HumanEntities.h"

namespace
{
// A real unit kind whose neighbouring operations are kept simple: it turns at
// once, a hit takes health off, and a kill is written down. Its think is the
// attack step alone.
template <typename TUnit>
class CDuellist : public TUnit
{
public:
	explicit CDuellist(const EntityPos& pos) : TUnit(std::make_shared<EntityPos>(pos)) {}

	bool IsPlayerControlled() const override { return IsAlienEntityType(this->m_eEntityType); }
	void TurnToFace(uint32_t direction, bool) override { this->m_uFacing = direction; }
	void TakeHit(uint32_t damage, bool) override
	{
		++m_uHits;
		uint32_t& health = this->m_Stats.m_uiCurrentHealth;
		health = damage >= health ? 0 : health - damage;
	}
	void AddKill(uint32_t experience) override { m_vecKills.push_back(experience); }

	void Think()
	{
		if (this->IsDead())
			return;
		if (this->m_uActionDelay > 0)
		{
			--this->m_uActionDelay;
			return;
		}
		const uint32_t rounds = this->m_Weapon.m_uiRoundsLoaded;
		this->ExecuteAttack();
		m_uBlasts += this->m_Weapon.m_uiRoundsLoaded < rounds;
	}

	using TUnit::m_Stats;
	uint32_t m_uHits = 0;
	uint32_t m_uBlasts = 0;
	std::vector<uint32_t> m_vecKills;
};

using CTrooper = CDuellist<CTestEntity>;
using CWarrior = CDuellist<CAlienWarriorEntity>;
}

// A warrior and a trooper shoot it out across open ground, each thinking
// every third tick, until one of them lies dead and no shot is left in the
// air. A killer is credited once with its victim's scaled kill experience;
// only the player's kill is counted in the statistics.
TEST(DuelTest, ATrooperAndAWarriorFireAtEachOther)
{
	int warriorWins = 0;
	int trooperWins = 0;
	for (uint32_t seed = 1; seed <= 12; ++seed)
	{
		SRand(seed);
		CRecordingStatistics statistics;
		CCombatTestWorld world(24, 24);
		auto spWarrior = world.Place(std::make_shared<CWarrior>(world.Ground(4, 10)), true);
		auto spTrooper = world.Place(std::make_shared<CTrooper>(world.Ground(10, 10)), false);
		spTrooper->SetWeapon(eWeaponHumanBlasterRifle);
		spWarrior->SetAttackTarget(spTrooper);
		spTrooper->SetAttackTarget(spWarrior);
		const uint32_t trooperLevel = spTrooper->m_Stats.m_uiLevel;
		// Every other duel the warrior comes in wounded, so both sides win some.
		if (seed % 2 == 0)
			spWarrior->m_Stats.m_uiCurrentHealth = 8;

		uint32_t tick = 0;
		for (; tick < 3000; ++tick)
		{
			world.m_Projectiles.Update();
			if (tick % 3 == 0)
			{
				spWarrior->Think();
				spTrooper->Think();
			}
			ASSERT_EQ(CheckEntityInvariants(world.m_EntityManager), "") << seed;
			bool bInFlight = false;
			for (const auto& [cell, sp] : world.m_Projectiles.GetProjectileTable())
			{
				ASSERT_EQ(cell, sp->m_Position);
				bInFlight = bInFlight || !sp->m_bHit;
			}
			if ((spWarrior->IsDead() || spTrooper->IsDead()) && !bInFlight)
				break;
		}
		ASSERT_LT(tick, 3000u) << seed;
		ASSERT_TRUE(spWarrior->IsDead() || spTrooper->IsDead()) << seed;
		EXPECT_GT(spWarrior->m_uBlasts + spTrooper->m_uBlasts, 0u);

		// Shots already in the air may kill both; each death is booked once.
		const std::vector<uint32_t> noKill;
		EXPECT_EQ(spWarrior->m_vecKills,
		          spTrooper->IsDead() ? std::vector<uint32_t>{ScaleKillExperience(15, trooperLevel)} : noKill)
			<< seed;
		EXPECT_EQ(spTrooper->m_vecKills, spWarrior->IsDead() ? std::vector<uint32_t>{5u} : noKill) << seed;
		EXPECT_EQ(statistics.Get(PlayStatistic::kEnemySoldiersKilled), spTrooper->IsDead() ? 1 : 0) << seed;
		EXPECT_EQ(statistics.m_mapValues.size(), spTrooper->IsDead() ? 1u : 0u) << seed;
		warriorWins += !spWarrior->IsDead();
		trooperWins += !spTrooper->IsDead();

		// Nobody shoots at a corpse: the next steps fire nothing.
		const uint32_t blasts = spWarrior->m_uBlasts + spTrooper->m_uBlasts;
		for (int think = 0; think < 20; ++think)
		{
			spWarrior->Think();
			spTrooper->Think();
		}
		EXPECT_EQ(spWarrior->m_uBlasts + spTrooper->m_uBlasts, blasts) << seed;
	}
	EXPECT_GT(warriorWins, 0);
	EXPECT_GT(trooperWins, 0);
}
