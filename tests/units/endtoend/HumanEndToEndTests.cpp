#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "tests/units/endtoend/PlayWorld.h"
#include "world/GridGeometry.h"

// A human engineer left to itself sees an injured trooper nearby, walks up
// to it and heals it to full health, one heal of 10 at a time, each shown
// with the healing effect.
TEST(HumanEndToEndTest, AnEngineerHealsAnInjuredTrooper)
{
	for (uint32_t seed = 1; seed <= 4; ++seed)
	{
		SRand(seed);
		CPlayWorld world(24, 64);
		world.StartPlay(world.Ground(20, 60), world.Ground(21, 56));
		const std::shared_ptr<ICharacterEntity> spEngineer = world.Spawn(eEntityHumanEngineer, world.Ground(6, 20));
		const std::shared_ptr<ICharacterEntity> spTrooper = world.Spawn(eEntityHumanTrooper, world.Ground(8, 26));
		ASSERT_TRUE(spEngineer && spTrooper);
		EntityStats& patient = spTrooper->GetStats();
		patient.m_uiCurrentHealth = patient.m_uiLevelHealth > 25 ? patient.m_uiLevelHealth - 25 : 1;
		const size_t healEffects = world.m_SFX.Count("PlayEffectAnimation 2");

		// The first heal comes from beside the patient. The patient holds its
		// ground only for a while, so later heals may reach it a step further
		// on.
		uint32_t firstHealDistance = 0;
		for (int tick = 0; tick < 5000 && patient.m_uiCurrentHealth < patient.m_uiLevelHealth; ++tick)
		{
			const uint32_t health = patient.m_uiCurrentHealth;
			ASSERT_EQ(world.Tick(), "") << "seed " << seed << " tick " << tick;
			if (firstHealDistance == 0 && patient.m_uiCurrentHealth > health)
				firstHealDistance =
					GetGridDistance(spEngineer->GetPosition(), spTrooper->GetPosition(), false).m_uiDistance;
		}
		ASSERT_EQ(patient.m_uiCurrentHealth, patient.m_uiLevelHealth) << "seed " << seed;
		EXPECT_FALSE(spTrooper->IsDead());
		EXPECT_EQ(firstHealDistance, 1u) << "seed " << seed;
		// Three heals of 10 for 25 missing, each shown with its effect.
		EXPECT_EQ(world.m_SFX.Count("PlayEffectAnimation 2"), healEffects + 3) << "seed " << seed;
	}
}

// Humans left alone on a world with the player's power core wander about
// until one of them comes within reach of the core, takes it on as its
// target and digs at it; the rules object then raises the core's alarm.
TEST(HumanEndToEndTest, WanderingHumansFindThePowerCore)
{
	SRand(3);
	CPlayWorld world(32, 96);
	const EntityPos core = world.Ground(16, 80);
	world.StartPlay(core, world.Ground(2, 94));
	std::vector<std::shared_ptr<ICharacterEntity>> humans;
	for (uint32_t x : {10u, 16u, 22u})
		humans.push_back(world.Spawn(x == 16 ? eEntityHumanHeavy : eEntityHumanTrooper, world.Ground(x, 12)));
	for (const auto& spHuman : humans)
		ASSERT_TRUE(spHuman);

	std::shared_ptr<ICharacterEntity> spFinder;
	int tick = 0;
	for (; tick < 100000 && !spFinder; ++tick)
	{
		ASSERT_EQ(world.Tick(), "") << "tick " << tick;
		for (const auto& spHuman : humans)
			if (spHuman->HasMiningTargets() && spHuman->GetMiningTargets().front() == core)
				spFinder = spHuman;
	}
	ASSERT_TRUE(spFinder) << "nobody found the core";
	for (; tick < 100000 && world.m_SFX.Count("OnPowercoreUnderAttack " + CCallRecorder::Pos(core)) == 0; ++tick)
		ASSERT_EQ(world.Tick(), "") << "tick " << tick;
	EXPECT_GT(world.m_SFX.Count("OnPowercoreUnderAttack " + CCallRecorder::Pos(core)), 0u);
	EXPECT_LE(GetGridDistance(spFinder->GetPosition(), core, false).m_uiDistance, 1u);
}
