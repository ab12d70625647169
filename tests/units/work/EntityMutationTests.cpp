/*
 * Checks how the entity manager turns one unit into another at a given position. The success tests
 * place a worker, call MutateEntity and look at the returned unit and at the manager's own lists
 * and position lookup; the last test runs a table of calls that must change nothing. Paying for
 * the mutation happens in the test body before the call, since the manager is only asked for the
 * swap. A worker subclass counts kills and fakes walking, so both can be seen or set from outside.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/units/support/EntityInvariants.h"
#include "tests/units/work/WorkTestSupport.h"

using namespace worktest;

namespace
{
// A worker that tells what the mutation asked of it.
class CMutatingWorker : public CWorkTestWorker
{
public:
	using CWorkTestWorker::CWorkTestWorker;
	void Kill() override
	{
		// Counts and then runs the real Kill, so the unit still dies as it would in play.
		++m_uKillCalls;
		CWorkTestWorker::Kill();
	}
	// A plain flag lets a test put the unit in mid-step without moving it through the world.
	bool IsStepAnimating() const override { return m_bStepping; }
	uint32_t GetHotKeyGroup() const override { return 4; }

	uint32_t m_uKillCalls = 0;
	bool m_bStepping = false;
};

class EntityMutationTest : public ::testing::Test
{
protected:
	CUnitTestWorld m_World{16, 16};
	CEntityManager& Manager() { return m_World.m_EntityManager; }
	// Computed from m_World, so it has to be declared after it: members are initialised in
	// declaration order.
	const EntityPos m_Pad = m_World.Ground(6, 6);
};
}

// The mutation dialog offers a worker on a mutation pad to become a warrior
// and takes the price from the team; the warrior takes the worker's place.
TEST_F(EntityMutationTest, WorkerOnAPadBecomesAWarriorForItsPrice)
{
	m_World.m_WorldMap.GetBlock(m_Pad)->SetSprite(eSpriteMutationPad);
	auto spWorker = PlaceWorkUnit<CMutatingWorker>(m_World, m_Pad);
	spWorker->GetStats().m_uiExperience = 420;
	spWorker->GetStats().m_uiLevel = 4;
	// With a second player unit the list checks below mean something: two entries remain after the
	// swap, and the new warrior has to be the last one although the worker was placed first.
	PlaceWorkUnit<CWorkTestWorker>(m_World, m_World.Ground(8, 8)); // a bystander
	SetTeamAmounts(m_World.m_PlayerTeam, UniformAmounts(50));

	// What the dialog does before it calls the manager.
	ASSERT_EQ(m_World.m_WorldMap.GetBlock(spWorker->GetPosition())->GetSprite(), eSpriteMutationPad);
	const ResourceAmounts price = GetMutationCost(eMutationWarrior);
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
	{
		// Checked before each Spend, so the subtraction that builds the expected stock further
		// down cannot go below zero.
		ASSERT_LE(price[resource], m_World.m_PlayerTeam.GetAvailableAmount(static_cast<EResourceType>(resource)));
		m_World.m_PlayerTeam.Spend(static_cast<EResourceType>(resource), price[resource]);
	}
	// Fetched before the mutation, to show afterwards that the warrior holds the very same
	// position object and not just an equal one.
	const std::shared_ptr<EntityPos> spSharedPosition = spWorker->GetSharedPosition();
	std::shared_ptr<ICharacterEntity> spNew = Manager().MutateEntity(m_Pad, eMutationWarrior);

	ASSERT_TRUE(spNew);
	EXPECT_EQ(spNew->GetEntityType(), eEntityAlienWarrior);
	EXPECT_EQ(spNew->GetAlienType(), eMutationWarrior);
	EXPECT_EQ(spNew->GetSharedPosition(), spSharedPosition);
	EXPECT_EQ(spNew->GetPosition(), m_Pad);
	EXPECT_EQ(spNew->GetWeapon().m_eType, eWeaponHeavyBlasterRifle);
	EXPECT_EQ(Manager().GetEntityPointer(m_Pad), spNew.get());
	// The test's own shared pointer keeps the replaced worker alive, so its counter can still be
	// read here.
	EXPECT_EQ(spWorker->m_uKillCalls, 1u);
	EXPECT_EQ(Manager().GetEntities().size(), 2u);
	EXPECT_EQ(Manager().GetPlayerEntities().size(), 2u);
	EXPECT_EQ(Manager().GetPlayerEntities().back(), spNew);
	EXPECT_EQ(CheckEntityInvariants(Manager()), "");

	ResourceAmounts left = UniformAmounts(50);
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		left[resource] -= price[resource];
	// The stock is down by exactly one price, so the mutation itself neither charges again nor
	// gives anything back.
	EXPECT_EQ(TeamAmounts(m_World.m_PlayerTeam), left);
}

// No pad sprite is set and nothing is paid here: both are conditions of the dialog, and
// MutateEntity works without them. Note that eMutationEngineer makes an eEntityAlienSupport.
TEST_F(EntityMutationTest, EachKindMakesItsClass)
{
	const std::pair<EMutation, EEntityType> kKinds[] = {
		{eMutationScout, eEntityAlienScout}, {eMutationWarrior, eEntityAlienWarrior}, {eMutationEngineer, eEntityAlienSupport}};
	for (const auto& [mutation, type] : kKinds)
	{
		SCOPED_TRACE(mutation);
		// A new world for each kind, so every mutation starts from a lone worker on (3, 3).
		CUnitTestWorld world(16, 16);
		PlaceWorkUnit<CWorkTestWorker>(world, world.Ground(3, 3));
		std::shared_ptr<ICharacterEntity> spNew = world.m_EntityManager.MutateEntity(world.Ground(3, 3), mutation);
		ASSERT_TRUE(spNew);
		EXPECT_EQ(spNew->GetEntityType(), type);
		EXPECT_EQ(CheckEntityInvariants(world.m_EntityManager), "");
	}
}

// Every refusal writes its Error entry and leaves the unit as it was.
TEST_F(EntityMutationTest, RefusalsLeaveTheUnit)
{
	auto spWorker = PlaceWorkUnit<CMutatingWorker>(m_World, m_Pad);
	auto spCorpse = PlaceWorkUnit<CMutatingWorker>(m_World, m_World.Ground(8, 8));
	// Health is set to zero directly instead of through Kill, so the corpse stays registered with
	// the manager and its kill count stays 0.
	spCorpse->GetStats().m_uiCurrentHealth = 0;
	auto spTrooper = PlaceWorkUnit<CWorkTestTrooper>(m_World, m_World.Ground(10, 10));
	struct Case
	{
		const char* pszName;
		EntityPos pos;
		EMutation mutation;
		bool bStepping;
		// What the call returns on refusal: null if no unit was found, otherwise the unchanged
		// unit. A non-null result therefore does not prove that a mutation took place.
		ICharacterEntity* pExpected;
		const char* pszError;
	} const kCases[] = {
		{"nobody there", m_World.Ground(2, 2), eMutationWarrior, false, nullptr,
		 "Attempted to mutate an entity in a position that doesn't hold an entity!"},
		{"outside the world", EntityPos(40, 2, 2), eMutationWarrior, false, nullptr,
		 "Attempted to mutate an entity in a position that doesn't hold an entity!"},
		{"walking", m_Pad, eMutationWarrior, true, spWorker.get(), "Unable to mutate an entity that is currently moving"},
		{"into a worker", m_Pad, eMutationWorker, false, spWorker.get(),
		 "Invalid mutation type passed to MutateEntity function!"},
		{"into nothing", m_Pad, eMutationNone, false, spWorker.get(),
		 "Invalid mutation type passed to MutateEntity function!"},
		{"unknown kind", m_Pad, static_cast<EMutation>(5), false, spWorker.get(),
		 "Invalid mutation type passed to MutateEntity function!"},
		{"a corpse", m_World.Ground(8, 8), eMutationWarrior, false, spCorpse.get(),
		 "MutateEntity refused: the entity at the position is dead"},
		{"a human", m_World.Ground(10, 10), eMutationWarrior, false, spTrooper.get(),
		 "MutateEntity refused: the entity at the position is not player controlled"},
	};
	for (const Case& c : kCases)
	{
		SCOPED_TRACE(c.pszName);
		// Set anew for each row, so the walking case does not carry over and hide the reason the
		// later rows are refused for.
		spWorker->m_bStepping = c.bStepping;
		// Several rows expect the same message, so only entries written after this point may count
		// for the row.
		const size_t logged = ReadWorkTestLog().size();
		std::shared_ptr<ICharacterEntity> spResult = Manager().MutateEntity(c.pos, c.mutation);
		EXPECT_EQ(spResult.get(), c.pExpected);
		EXPECT_TRUE(LoggedSince(logged, c.pszError));
		EXPECT_EQ(spWorker->m_uKillCalls, 0u);
		EXPECT_EQ(spCorpse->m_uKillCalls, 0u);
		// The worker, the corpse and the trooper.
		EXPECT_EQ(Manager().GetEntities().size(), 3u);
		EXPECT_EQ(CheckEntityInvariants(Manager()), "");
	}
	EXPECT_EQ(Manager().GetEntityPointer(m_Pad), spWorker.get());
}
