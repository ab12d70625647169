/*
 * Covers how a unit loses and regains health and energy, and what the player sees and hears of it.
 * Each test sets the stats of a probe by hand, calls one operation such as TakeHit,
 * ApplyFallDamage, Heal or RegenerateHealth, and reads back the stats, the floating texts and the
 * recorded calls. The probe counts task cancelling and threat reactions instead of running them,
 * which is how the tests tell a survived hit from a deadly one. Losses and biomass belong to the
 * team and carry over between the units of a test, while the call log starts empty with each new
 * unit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/KelvraUtilities.h"
#include "tests/units/life/LifeTestUnits.h"
#include "units/manager/EntityEffects.h"

namespace
{
class HealthTest : public ::testing::Test
{
protected:
	CUnitTestWorld m_World{16, 16};
	// Units made by the two helpers below share this cell. They are not stored there in the
	// manager, so a loop can make one after another without removing the last.
	const EntityPos m_Pos = m_World.Ground(4, 6);

	std::shared_ptr<CWorkerProbe> Worker() { return MakeBoundProbe<CWorkerProbe>(m_World, m_Pos, &m_World.m_PlayerTeam); }
	std::shared_ptr<CTrooperProbe> Trooper() { return MakeBoundProbe<CTrooperProbe>(m_World, m_Pos, &m_World.m_HumanTeam); }
	uint32_t UnitsLost() const { return (*m_World.m_PlayerTeam.GetStats())[ePlayerStatUnitsLost]; }
	std::string At() const { return CRecordingSFX::Pos(m_Pos); }

	// Settles the player's starting stock, so that spending takes from it.
	void SettlePlayerStock()
	{
		// Income reaches the available amount in steps, and the loop ends once none is pending.
		// The regeneration tests then count from 150 biomass.
		while (m_World.m_PlayerTeam.GetPendingDelta(eResourceBiomass) != 0)
			m_World.m_PlayerTeam.UpdateResourceCounters();
	}
};

// A hit after the projectile manager has taken the target's defense off: a
// blank is blocked, a critical adds half (rounded down), and a unit dies when
// the hit reaches its health. Health read back from a saved file may lie above
// the maximum; a hit brings it down to it.
struct HitCase
{
	const char* szName;
	uint32_t health;
	uint32_t damage;
	bool bCritical;
	uint32_t healthAfter;
	std::vector<std::string> texts;
	bool bReacts;
};

// A critical 7 deals 7 + 3 = 10, and a critical 1 gains nothing from its half. The largest
// critical must kill although its sum does not fit in 32 bits. Health of 80 hit for 5 ends at 50,
// not 45: the damage comes off first, and the 75 left is then held at the maximum.
const HitCase kHitCases[] = {
	{"blank is blocked", 50, 0, false, 50, {"Blocked!"}, true},
	{"critical blank is only blocked", 50, 0, true, 50, {"Blocked!"}, true},
	{"critical 7 deals 10", 50, 7, true, 40, {"CRITICAL!"}, true},
	{"critical 1 deals 1", 50, 1, true, 49, {"CRITICAL!"}, true},
	{"9 of 10 leaves 1", 10, 9, false, 1, {}, true},
	{"10 of 10 kills", 10, 10, false, 0, {}, false},
	{"critical 7 kills at 10", 10, 7, true, 0, {"CRITICAL!"}, false},
	{"largest critical kills", 50, 0xFFFFFFFFu, true, 0, {"CRITICAL!"}, false},
	{"health above the maximum is held", 80, 5, false, 50, {}, true},
};
}

TEST_F(HealthTest, HitsBlockCritAndKill)
{
	for (const HitCase& c : kHitCases)
	{
		SCOPED_TRACE(c.szName);
		auto spWorker = Worker();
		spWorker->GetStats().m_uiCurrentHealth = c.health;
		// Not zero, so that the reset by the hit shows, even when the hit is blocked.
		spWorker->m_uSinceHitCount = 10;
		spWorker->TakeHit(c.damage, c.bCritical);
		EXPECT_EQ(spWorker->GetStats().m_uiCurrentHealth, c.healthAfter);
		EXPECT_EQ(spWorker->IsDead(), c.healthAfter == 0);
		EXPECT_EQ(FloatingTexts(*spWorker), c.texts);
		// A hit leads to one of the two: a survivor reacts to the threat, and a killed unit has
		// its tasks cancelled instead. A blocked hit still counts as a threat.
		EXPECT_EQ(spWorker->m_uReactCalls, c.bReacts ? 1u : 0u);
		EXPECT_EQ(spWorker->m_uCancelCalls, c.bReacts ? 0u : 1u);
		EXPECT_EQ(spWorker->m_uSinceHitCount, 0u);
	}
}

TEST_F(HealthTest, PlayerUnitDiesOnceWithItsLineSoundAndCount)
{
	auto spWorker = Worker();
	// The unit is caught in the middle of a step. Death has to clear the movement, or the corpse
	// would be left with a drawing offset and a velocity.
	spWorker->m_dStepVelocityX = 2.0;
	spWorker->m_dDrawOffsetY = -3.0;
	spWorker->m_bStepUp = true;
	// Equal to the health of a level 1 worker, so this single hit kills.
	spWorker->TakeHit(50, false);

	ASSERT_TRUE(spWorker->IsDead());
	EXPECT_EQ(spWorker->m_dStepVelocityX, 0.0);
	EXPECT_EQ(spWorker->m_dDrawOffsetY, 0.0);
	EXPECT_FALSE(spWorker->m_bStepUp);
	// A hit first tells a player unit without a target that it is under fire.
	const std::vector<std::string> expected = {
		"AddEventMessageAt 3 " + At() + " Worker under fire!",
		"AddEventMessageAt 3 " + At() + " Worker was killed!",
		FormatString("PlaySoundEffect %u ", eGameSoundAlienWorkerDeath) + At(),
	};
	EXPECT_EQ(m_World.m_SFX.m_vecCalls, expected);
	EXPECT_EQ(UnitsLost(), 1u);

	// Explosions and floods hit corpses too; nothing happens again.
	spWorker->TakeHit(30, true);
	// A blank on a living unit would show a blocked text and reset the counter; on a corpse
	// neither this nor the critical above leaves a text.
	spWorker->TakeHit(0, false);
	spWorker->Kill();
	spWorker->ApplyFallDamage(100);
	EXPECT_EQ(m_World.m_SFX.m_vecCalls, expected);
	EXPECT_EQ(UnitsLost(), 1u);
	EXPECT_EQ(spWorker->m_uCancelCalls, 1u);
	EXPECT_EQ(spWorker->m_uReactCalls, 0u);
	EXPECT_TRUE(FloatingTexts(*spWorker).empty());
}

TEST_F(HealthTest, HumanUnitDiesWithItsSoundOnly)
{
	auto spTrooper = Trooper();
	// Any hit sets this counter back to 0, so it is checked after a hit of 1 that the trooper
	// survives.
	spTrooper->m_uSnapshotCounter = 30;
	spTrooper->TakeHit(1, false);
	EXPECT_EQ(spTrooper->m_uSnapshotCounter, 0u);
	spTrooper->TakeHit(spTrooper->GetStats().m_uiCurrentHealth, false);
	ASSERT_TRUE(spTrooper->IsDead());
	// The hit of 1 left no entry: a human unit under fire or killed posts no message, and its
	// death is not a loss of the player.
	EXPECT_EQ(m_World.m_SFX.m_vecCalls,
	          std::vector<std::string>{FormatString("PlaySoundEffect %u ", eGameSoundHumanSoldierDeath) + At()});
	EXPECT_EQ(UnitsLost(), 0u);
}

// Names come from players and saved files; they reach the event log as text.
TEST_F(HealthTest, NamesReachTheEventLogAsText)
{
	auto spWorker = Worker();
	// Were the name ever used as a format string, these specifiers would make the formatter look
	// for arguments that nobody passed.
	spWorker->m_strName = "%s%n%x 100%";
	// One level costs 15 of the 50 health, so the worker is still alive for the hit that produces
	// the second line.
	spWorker->ApplyFallDamage(1);
	spWorker->TakeHit(100, false);
	EXPECT_EQ(m_World.m_SFX.Count("AddEventMessageAt 3 " + At() + " %s%n%x 100% fell and took damage"), 1u);
	EXPECT_EQ(m_World.m_SFX.Count("AddEventMessageAt 3 " + At() + " %s%n%x 100% was killed!"), 1u);
}

// A fall of d levels passes d - 1 (100 with water above the landing).
struct FallCase
{
	uint32_t health;
	uint32_t levels;
	uint32_t healthAfter;
	const char* szLine;
};

// Two levels cost 30: 31 health survives with 1, and 30 is deadly. A fall of 0 levels takes
// nothing but still posts its line.
const FallCase kFallCases[] = {
	{50, 2, 20, " fell and took damage"},
	{31, 2, 1, " fell and took damage"},
	{30, 2, 0, " fell to their death!"},
	{100, 100, 0, " fell to their death!"},
	{50, 0, 50, " fell and took damage"},
};

TEST_F(HealthTest, FallsTakeFifteenALevelAndDoNotCountAsLosses)
{
	for (const FallCase& c : kFallCases)
	{
		SCOPED_TRACE(c.levels);
		SCOPED_TRACE(c.health);
		auto spWorker = Worker();
		spWorker->GetStats().m_uiCurrentHealth = c.health;
		spWorker->ApplyFallDamage(c.levels);
		EXPECT_EQ(spWorker->GetStats().m_uiCurrentHealth, c.healthAfter);
		EXPECT_EQ(m_World.m_SFX.Count("AddEventMessageAt 3 " + At() + " Worker" + c.szLine), 1u);
		// The death sound goes with deadly falls only, while either kind of fall posts exactly one
		// line.
		EXPECT_EQ(m_World.m_SFX.Count(FormatString("PlaySoundEffect %u ", eGameSoundAlienWorkerDeath) + At()),
		          c.healthAfter == 0 ? 1u : 0u);
		EXPECT_EQ(spWorker->m_uReactCalls, 0u);
	}
	// Two of the falls were deadly, yet the count stays at 0, unlike a death by TakeHit.
	EXPECT_EQ(UnitsLost(), 0u);
}

TEST_F(HealthTest, HumanFallIsSilentButDeadly)
{
	auto spTrooper = Trooper();
	// The trooper survives this one, and neither line nor sound is recorded. The deadly fall after
	// it adds the death sound and still no line.
	spTrooper->ApplyFallDamage(1);
	EXPECT_TRUE(m_World.m_SFX.m_vecCalls.empty());
	spTrooper->ApplyFallDamage(100);
	EXPECT_TRUE(spTrooper->IsDead());
	EXPECT_EQ(m_World.m_SFX.m_vecCalls,
	          std::vector<std::string>{FormatString("PlaySoundEffect %u ", eGameSoundHumanSoldierDeath) + At()});
}

TEST_F(HealthTest, HealIsHeldAtTheMaximumAndShown)
{
	// The largest amount added to 1 would wrap round to 0, so the limit has to hold without
	// relying on the plain sum.
	struct
	{
		uint32_t health;
		uint32_t amount;
		uint32_t healthAfter;
	} const cases[] = {{10, 5, 15}, {45, 5, 50}, {45, 30, 50}, {1, 0xFFFFFFFFu, 50}, {50, 0, 50}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.amount);
		auto spWorker = Worker();
		spWorker->GetStats().m_uiCurrentHealth = c.health;
		spWorker->m_uSinceHitCount = 10;
		spWorker->Heal(c.amount);
		EXPECT_EQ(spWorker->GetStats().m_uiCurrentHealth, c.healthAfter);
		EXPECT_EQ(spWorker->m_uSinceHitCount, 0u);
		// The text gives the amount asked for, not the health gained: 30 on top of 45 gains 5 and
		// shows +30 HP. A heal of 0 shows its text and effect too.
		EXPECT_EQ(FloatingTexts(*spWorker), std::vector<std::string>{FormatString("+%u HP", c.amount)});
		EXPECT_EQ(m_World.m_SFX.m_vecCalls, std::vector<std::string>{"PlayEffectAnimation 2"});
	}
}

TEST_F(HealthTest, TheDeadAreNotHealed)
{
	auto spWorker = Worker();
	spWorker->Kill();
	EXPECT_TRUE(m_World.m_SFX.m_vecCalls.empty()); // a kill is silent
	spWorker->Heal(20);
	spWorker->ApplyHealing(*spWorker, 20);
	EXPECT_TRUE(spWorker->IsDead());
	EXPECT_TRUE(m_World.m_SFX.m_vecCalls.empty());
	EXPECT_TRUE(FloatingTexts(*spWorker).empty());
	// The one call comes from Kill; the refused heals add none.
	EXPECT_EQ(spWorker->m_uCancelCalls, 1u);
}

// Effects are engine animations: without the game screen's services the
// tracker starts none, and health changes all the same.
TEST_F(HealthTest, WithoutEffectServicesHealthStillChanges)
{
	// The recorder itself stays alive but is cut off from the manager, so its log must stay empty.
	m_World.m_EntityManager.SetSFXInterface(nullptr);
	auto spWorker = Worker();
	spWorker->GetStats().m_uiCurrentHealth = 10;
	spWorker->Heal(5);
	// The heal brought health to 15, so a hit of 20 is deadly only because it exceeds what both
	// steps left.
	spWorker->TakeHit(20, false);
	EXPECT_TRUE(spWorker->IsDead());
	EXPECT_TRUE(m_World.m_SFX.m_vecCalls.empty());
	EXPECT_EQ(spWorker->GetEntityEffects()->m_uAnimationHandle, 0u);
}

TEST_F(HealthTest, ApplyHealingShowsTheAmountOnTheHealedUnitOnly)
{
	auto spHealer = Worker();
	auto spPatient = MakeBoundProbe<CWorkerProbe>(m_World, m_World.Ground(5, 6), &m_World.m_PlayerTeam);
	spPatient->GetStats().m_uiCurrentHealth = 40;
	spPatient->m_uSinceHitCount = 7;
	spHealer->ApplyHealing(*spPatient, 15);
	// 40 + 15 is held at 50, while the text still shows the full 15.
	EXPECT_EQ(spPatient->GetStats().m_uiCurrentHealth, 50u);
	// Here lies the difference from Heal: the patient's counter is left as it was, and no effect
	// animation is played.
	EXPECT_EQ(spPatient->m_uSinceHitCount, 7u);
	EXPECT_EQ(FloatingTexts(*spPatient), std::vector<std::string>{"+15 HP"});
	EXPECT_TRUE(FloatingTexts(*spHealer).empty());
	EXPECT_TRUE(m_World.m_SFX.m_vecCalls.empty());
}

TEST_F(HealthTest, EnergyUseLowEnergyAndRegeneration)
{
	// A worker has 550 energy and stamina 50 at level 1.
	struct
	{
		// Use stops at 0 instead of wrapping below it. Energy above the maximum is brought down as
		// well: 700 - 10 = 690 becomes 550.
		uint32_t energy;
		uint32_t used;
		uint32_t energyAfter;
	} const useCases[] = {{5, 5, 0}, {6, 5, 1}, {0, 5, 0}, {550, 300, 250}, {700, 10, 550}, {10, 0xFFFFFFFFu, 0}};
	for (const auto& c : useCases)
	{
		auto spWorker = Worker();
		spWorker->GetStats().m_uiCurrentEnergy = c.energy;
		spWorker->ConsumeEnergy(c.used);
		EXPECT_EQ(spWorker->GetStats().m_uiCurrentEnergy, c.energyAfter) << c.energy << " - " << c.used;
	}

	struct
	{
		// Low means at most a fifth of the maximum: 110 of 550 is low, 111 is not. With a maximum
		// of 0 the unit counts as low.
		uint32_t energy;
		uint32_t maximum;
		bool bLow;
	} const lowCases[] = {{110, 550, true}, {111, 550, false}, {0, 550, true}, {0, 0, true}, {1, 5, true}, {2, 5, false}};
	for (const auto& c : lowCases)
	{
		auto spWorker = Worker();
		spWorker->GetStats().m_uiCurrentEnergy = c.energy;
		spWorker->GetStats().m_uiLevelEnergy = c.maximum;
		EXPECT_EQ(spWorker->IsLowEnergy(), c.bLow) << c.energy << " of " << c.maximum;
	}

	struct
	{
		// The gain is a tenth of stamina, rounded up, so 53 gives 6. It stops at the maximum, yet
		// energy already above it, such as 600, is left alone rather than cut down as in
		// ConsumeEnergy.
		uint32_t energy;
		uint32_t stamina;
		uint32_t energyAfter;
	} const regenCases[] = {{100, 50, 105}, {100, 53, 106}, {100, 100, 110}, {548, 50, 550}, {550, 50, 550}, {600, 50, 600}};
	for (const auto& c : regenCases)
	{
		auto spWorker = Worker();
		spWorker->GetStats().m_uiCurrentEnergy = c.energy;
		spWorker->GetStats().m_uiLevelStamina = c.stamina;
		spWorker->RegenerateEnergy();
		EXPECT_EQ(spWorker->GetStats().m_uiCurrentEnergy, c.energyAfter) << c.energy << " stamina " << c.stamina;
	}
}

TEST_F(HealthTest, RegenerationNeedsMissingHealthEnergyAndBiomass)
{
	SettlePlayerStock();
	auto spWorker = Worker();
	// One short of the 300 that regeneration costs. This refusal and the one at full health below
	// are silent and spend nothing.
	spWorker->GetStats().m_uiCurrentEnergy = 299;
	spWorker->GetStats().m_uiCurrentHealth = 10;
	spWorker->RegenerateHealth();
	spWorker->GetStats().m_uiCurrentEnergy = 550;
	spWorker->GetStats().m_uiCurrentHealth = 50;
	spWorker->RegenerateHealth();
	EXPECT_TRUE(m_World.m_SFX.m_vecCalls.empty());
	EXPECT_EQ(spWorker->GetStats().m_uiCurrentEnergy, 550u);
	EXPECT_EQ(m_World.m_PlayerTeam.GetAvailableAmount(eResourceBiomass), 150u);

	// Leaves 1 biomass where 2 are needed.
	m_World.m_PlayerTeam.SpendBiomass(149);
	spWorker->GetStats().m_uiCurrentHealth = 10;
	// Just enough energy, so biomass is the only thing lacking. This refusal is the one that posts
	// a message, and the energy must not be taken before the biomass check.
	spWorker->GetStats().m_uiCurrentEnergy = 300;
	spWorker->RegenerateHealth();
	EXPECT_EQ(m_World.m_SFX.m_vecCalls, std::vector<std::string>{"AddEventMessageAt 2 " + At() +
	                                                             " Insufficient biomass to use health regeneration!"});
	EXPECT_EQ(spWorker->GetStats().m_uiCurrentHealth, 10u);
	EXPECT_EQ(spWorker->GetStats().m_uiCurrentEnergy, 300u);
}

TEST_F(HealthTest, RegenerationSpendsBiomassAndEnergyForLevelTimesFivePlusTwenty)
{
	SettlePlayerStock();
	auto spWorker = Worker();
	spWorker->GetStats().m_uiLevel = 3;
	// The level was written straight into the stats, so the values that depend on it have to be
	// worked out again by hand.
	CalculateDerivedStats(spWorker->GetStats(), false); // level health 60
	spWorker->GetStats().m_uiCurrentHealth = 10;
	spWorker->GetStats().m_uiCurrentEnergy = 500;
	spWorker->RegenerateHealth();
	// 3 x 5 + 20 = 35 on top of 10, which stays under the maximum and so is not cut.
	EXPECT_EQ(spWorker->GetStats().m_uiCurrentHealth, 45u);
	EXPECT_EQ(spWorker->GetStats().m_uiCurrentEnergy, 200u);
	EXPECT_EQ(m_World.m_PlayerTeam.GetAvailableAmount(eResourceBiomass), 148u);
	EXPECT_EQ((*m_World.m_PlayerTeam.GetStats())[SpentStat(eResourceBiomass)], 2u);
	EXPECT_EQ(FloatingTexts(*spWorker), (std::vector<std::string>{"-2 Biomass", "-300 Energy", "+35 HP"}));
	EXPECT_EQ(m_World.m_SFX.m_vecCalls, std::vector<std::string>{"PlayEffectAnimation 2"});

	// A corpse in the selection regenerates nothing.
	spWorker->Kill();
	// Energy and biomass are both sufficient again, leaving death as the only reason to refuse.
	spWorker->GetStats().m_uiCurrentEnergy = 500;
	spWorker->RegenerateHealth();
	EXPECT_EQ(spWorker->GetStats().m_uiCurrentEnergy, 500u);
	EXPECT_EQ(m_World.m_PlayerTeam.GetAvailableAmount(eResourceBiomass), 148u);
}
