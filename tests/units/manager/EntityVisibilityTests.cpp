/*
 * Checks what the entity manager lets a looker see: units within a range or a field of view, and
 * ground blocks uncovered by a look. Unit queries are tested first case by case, then against a
 * plain scan of every unit in a large partitioned world. Reveal tests read the blocks' hidden
 * flags and the calls recorded by the effects double, where flashes and messages show up as text.
 * Most cases build a fresh world, because revealed blocks, recorded calls and placed units would
 * otherwise carry over. The log checks note the log's length first and search only what was added
 * after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/KelvraLog.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "tests/units/support/UnitPlacement.h"
#include "units/classes/AlienEntities.h"
#include "units/classes/HumanEntities.h"
#include "world/GridGeometry.h"

namespace
{
// A unit whose attack state the test decides; everything else is the real
// class.
template <typename TUnit>
class CSeenUnit : public TUnit
{
public:
	// Gives the unit a position object of its own, copied from the argument, so the caller's
	// position can change without moving the unit.
	explicit CSeenUnit(const EntityPos& pos) : TUnit(std::make_shared<EntityPos>(pos)) {}
	bool HasAttackTarget() const override { return m_bAttacking; }
	bool m_bAttacking = false;
};

// Returns the whole log, or an empty string when there is no log path or the file can't be read.
// Binary mode keeps the length free of newline translation, so callers can use size() as the
// offset from which to look for new messages.
std::string ReadLogText()
{
	const std::string path = CKelvraLog::GetInstance()->GetLogFilePath();
	if (path.empty())
		return std::string();
	std::ifstream file(MapPath(path), std::ios::binary);
	std::ostringstream text;
	text << file.rdbuf();
	return text.str();
}

// Returns the concrete type rather than the base pointer, so that a test can still set
// m_bAttacking after placing the unit.
template <typename TUnit>
std::shared_ptr<CSeenUnit<TUnit>> Place(CUnitTestWorld& world, const EntityPos& pos)
{
	return PlaceUnit(world, std::make_shared<CSeenUnit<TUnit>>(pos));
}

using Sighting = std::pair<const ICharacterEntity*, uint32_t>;

// Puts sightings in an order that doesn't depend on how partitions are visited, so two results can
// be compared as sets. Sorting keeps duplicates, so a unit reported twice still makes the
// comparison fail.
std::vector<Sighting> Sorted(const std::vector<VisibleEntity>& visible)
{
	std::vector<Sighting> result;
	for (const VisibleEntity& seen : visible)
		result.emplace_back(seen.spEntity.get(), seen.uDistance);
	std::sort(result.begin(), result.end());
	return result;
}

// One looker at (6, 20) on the ground and one target; each case changes one
// thing about the target or the way between them.
enum class ETargetState
{
	eLit,
	eDark,
	eDarkAttacking,
	eDead,
	eHiddenBlock,
	// Both walls stand at x 9, halfway between the looker at 6 and the target at 12.
	eStoneWallBetween,
	eGlassWallBetween,
	eAlien,
};

struct VisibilityCase
{
	const char* szName;
	uint32_t targetX;      // on row 20, so the distance is targetX - 6
	ETargetState state;
	uint32_t range;
	bool bPlayerSide;      // the side asked for
	std::optional<uint32_t> facing; // set: the field-of-view query
	bool bSeen;
};

constexpr uint32_t kLookerX = 6;
constexpr uint32_t kRow = 20;

// The range is inclusive: with range 10 a target at x 16 (distance 10) is seen and one at 17 is
// not. A dark target is seen from less far, at distance 6 but not at 7, unless it is attacking.
// Glass stops the view of a unit just as stone does. The target lies directly to the right, which
// is still in view when facing down-right but not when facing down.
const VisibilityCase kVisibilityCases[] = {
	{"within range", 13, ETargetState::eLit, 10, false, std::nullopt, true},
	{"at the range", 16, ETargetState::eLit, 10, false, std::nullopt, true},
	{"past the range", 17, ETargetState::eLit, 10, false, std::nullopt, false},
	{"dark at 7 of range 10", 13, ETargetState::eDark, 10, false, std::nullopt, false},
	{"dark at 6 of range 10", 12, ETargetState::eDark, 10, false, std::nullopt, true},
	{"dark but attacking at 7", 13, ETargetState::eDarkAttacking, 10, false, std::nullopt, true},
	{"dead", 9, ETargetState::eDead, 10, false, std::nullopt, false},
	{"on a hidden block", 9, ETargetState::eHiddenBlock, 10, false, std::nullopt, false},
	{"behind a stone wall", 12, ETargetState::eStoneWallBetween, 10, false, std::nullopt, false},
	{"behind a glass wall", 12, ETargetState::eGlassWallBetween, 10, false, std::nullopt, false},
	{"other side", 9, ETargetState::eAlien, 10, false, std::nullopt, false},
	{"asked for its side", 9, ETargetState::eAlien, 10, true, std::nullopt, true},
	{"human asked as player side", 9, ETargetState::eLit, 10, true, std::nullopt, false},
	{"in view facing right", 9, ETargetState::eLit, 10, false, eGridDirectionRight, true},
	{"in view facing down-right", 9, ETargetState::eLit, 10, false, eGridDirectionDownRight, true},
	{"out of view facing left", 9, ETargetState::eLit, 10, false, eGridDirectionLeft, false},
	{"out of view facing down", 9, ETargetState::eLit, 10, false, eGridDirectionDown, false},
	{"in view but dark at 7", 13, ETargetState::eDark, 10, false, eGridDirectionRight, false},
	{"in view behind a wall", 12, ETargetState::eStoneWallBetween, 10, false, eGridDirectionRight, false},
};
}

TEST(EntityVisibilityTest, RangeViewDarknessSightAndSide)
{
	for (const VisibilityCase& c : kVisibilityCases)
	{
		SCOPED_TRACE(c.szName);
		CUnitTestWorld world(32, 48);
		// Done first, so that the dark and hidden cases can undo it for the target's block alone
		// and every other case starts from a lit, revealed one.
		LightAndRevealGround(world);
		const uint32_t g = world.m_uGroundLevel;
		const EntityPos looker(kLookerX, kRow, g);
		const EntityPos target(c.targetX, kRow, g);
		// The looker is an alien and so on the player's side. When that side is asked for, it must
		// still be missing from the result, which the size check of 1 confirms.
		Place<CAlienWarriorEntity>(world, looker);

		std::shared_ptr<ICharacterEntity> spTarget;
		if (c.state == ETargetState::eAlien)
			spTarget = Place<CAlienScoutEntity>(world, target);
		else
		{
			auto spHuman = Place<CTestEntity>(world, target);
			spHuman->m_bAttacking = c.state == ETargetState::eDarkAttacking;
			spTarget = spHuman;
		}
		CWorldBlock* pTargetBlock = world.m_WorldMap.GetBlock(target);
		switch (c.state)
		{
		case ETargetState::eDark:
		case ETargetState::eDarkAttacking:
			pTargetBlock->SetOpenToSky(false);
			break;
		case ETargetState::eDead:
			// Health is set directly, so the unit is dead but still stored at its cell, and the
			// query itself has to pass it over.
			spTarget->GetStats().m_uiCurrentHealth = 0;
			break;
		case ETargetState::eHiddenBlock:
			pTargetBlock->SetHidden(true);
			break;
		case ETargetState::eStoneWallBetween:
			// One level above the ground, where units' bodies are, and in the looker's own row, so
			// the wall cuts the straight line to the target.
			world.SetBlock(kLookerX + 3, kRow, g + 1, eBlockStone);
			break;
		case ETargetState::eGlassWallBetween:
			world.SetBlock(kLookerX + 3, kRow, g + 1, eBlockGlass);
			break;
		default:
			break;
		}

		// An empty optional selects the plain range query; a set one selects the field-of-view
		// query with that facing. The remaining expectations are the same for both.
		const std::vector<VisibleEntity> visible =
		    c.facing ? world.m_EntityManager.GetVisibleEntitiesInView(looker, c.range, c.bPlayerSide, *c.facing)
		             : world.m_EntityManager.GetVisibleEntitiesInRange(looker, c.range, c.bPlayerSide);
		if (c.bSeen)
		{
			ASSERT_EQ(visible.size(), 1u);
			EXPECT_EQ(visible[0].spEntity, spTarget);
			// Darkness decides whether a unit is seen but doesn't alter the distance reported: the
			// dark target at x 12 still gives 6.
			EXPECT_EQ(visible[0].uDistance, c.targetX - kLookerX);
		}
		else
			EXPECT_TRUE(visible.empty());
	}
}

// A unit halfway through a step is stored at its cell and at the cell it
// reserved: it is seen once, where it stands, and a looker in mid-step does
// not see itself at its reserved cell.
TEST(EntityVisibilityTest, AUnitInMidStepIsSeenOnceAndNeverByItself)
{
	CUnitTestWorld world(32, 48);
	LightAndRevealGround(world);
	const uint32_t g = world.m_uGroundLevel;
	const EntityPos looker(6, kRow, g);
	const EntityPos lookerReserved(7, kRow, g);
	const EntityPos walker(10, kRow, g);
	const EntityPos walkerReserved(9, kRow, g);
	// Looker and walker are of the same class and side, and that side is the one asked for. Only
	// the rule about the looker's own position can keep it out of the result.
	auto spLooker = Place<CTestEntity>(world, looker);
	auto spWalker = Place<CTestEntity>(world, walker);
	CPartitionedEntityContainer& container = world.m_EntityManager.GetEntityContainer();
	// Stores the same unit a second time under its reserved cell, while its own position stays at
	// the cell where it was placed.
	ASSERT_TRUE(container.AddEntity(lookerReserved, spLooker));
	ASSERT_TRUE(container.AddEntity(walkerReserved, spWalker));

	for (bool bInView : {false, true})
	{
		const std::vector<VisibleEntity> visible =
		    bInView ? world.m_EntityManager.GetVisibleEntitiesInView(looker, 10, false, eGridDirectionRight)
		            : world.m_EntityManager.GetVisibleEntitiesInRange(looker, 10, false);
		ASSERT_EQ(visible.size(), 1u) << bInView;
		EXPECT_EQ(visible[0].spEntity, spWalker);
		// Measured from x 6 to where the walker stands, x 10. Its reserved cell at x 9 would have
		// given 3.
		EXPECT_EQ(visible[0].uDistance, 4u);
	}
}

// Without the game screen's services no line of sight can be asked: nothing
// is seen.
TEST(EntityVisibilityTest, NothingIsSeenWithoutTheGameScreensServices)
{
	CUnitTestWorld world(32, 48);
	LightAndRevealGround(world);
	const uint32_t g = world.m_uGroundLevel;
	Place<CTestEntity>(world, EntityPos(8, kRow, g));
	// Removed only after the unit is placed. That unit is two cells away on lit ground, so the
	// missing interface is the sole reason for the empty result.
	world.m_EntityManager.SetSFXInterface(nullptr);
	EXPECT_TRUE(world.m_EntityManager.GetVisibleEntitiesInRange(EntityPos(6, kRow, g), 10, false).empty());
	EXPECT_TRUE(world.m_EntityManager.GetVisibleEntitiesInView(EntityPos(6, kRow, g), 10, false, 2).empty());
}

TEST(EntityVisibilityTest, AnEmptyContainerEntryIsLoggedAndPassedOver)
{
	CUnitTestWorld world(32, 48);
	LightAndRevealGround(world);
	const uint32_t g = world.m_uGroundLevel;
	auto spTarget = Place<CTestEntity>(world, EntityPos(8, kRow, g));
	// A null entry inside the range, right next to the real target: the query has to go on past it
	// without dereferencing it.
	ASSERT_TRUE(world.m_EntityManager.GetEntityContainer().AddEntity(EntityPos(9, kRow, g), nullptr));

	for (bool bInView : {false, true})
	{
		// Taken anew in each pass, so the range query and the view query must each write the
		// message themselves.
		const size_t logged = ReadLogText().size();
		const std::vector<VisibleEntity> visible =
		    bInView ? world.m_EntityManager.GetVisibleEntitiesInView(EntityPos(6, kRow, g), 10, false, 2)
		            : world.m_EntityManager.GetVisibleEntitiesInRange(EntityPos(6, kRow, g), 10, false);
		ASSERT_EQ(visible.size(), 1u);
		EXPECT_EQ(visible[0].spEntity, spTarget);
		EXPECT_NE(ReadLogText().find("Entity object in partition is invalid!", logged), std::string::npos);
	}
}

// Units scattered over a world of 4 x 8 partitions, some dead, some in the
// middle of a step; the queries must find exactly what a scan of every unit
// finds, wherever the looker stands relative to the partition borders and
// however far it looks (rows reach twice as far as columns).
TEST(EntityVisibilityTest, QueriesFindWhatAScanOfEveryUnitFinds)
{
	// With 4 x 8 partitions over 256 x 512 cells, a partition is 64 cells each way, which is why
	// many centres below sit on or beside multiples of 64.
	CUnitTestWorld world(256, 512, 4, 1);
	LightAndRevealGround(world);
	const uint32_t g = world.m_uGroundLevel;
	CEntityManager& manager = world.m_EntityManager;
	// Units just across a partition border at the furthest row and column a
	// short look reaches from the centres below.
	for (const EntityPos& edge : {EntityPos(10, 64, g), EntityPos(64, 10, g), EntityPos(100, 124, g), EntityPos(192, 256, g)})
		Place<CTestEntity>(world, edge);
	// A fixed seed repeats the same scatter from run to run, so a failure can be reproduced.
	// Adding or removing a Rand call shifts all later positions.
	SRand(4242);
	for (int i = 0; i < 900; ++i)
	{
		const EntityPos pos(static_cast<uint32_t>(Rand()) % 256, static_cast<uint32_t>(Rand()) % 512, g);
		// Cells already taken are skipped, so 900 is the number of tries and not the number of
		// units placed.
		if (manager.IsPositionOccupied(pos))
			continue;
		std::shared_ptr<ICharacterEntity> spUnit;
		if (Rand() % 2 == 0)
			spUnit = Place<CTestEntity>(world, pos);
		else
			spUnit = Place<CAlienWorkerEntity>(world, pos);
		if (Rand() % 10 == 0)
			spUnit->GetStats().m_uiCurrentHealth = 0;
		EntityPos reserved = pos;
		// The step is made only for about one unit in five, and it changes reserved in place. The
		// comparisons after it therefore test the new cell and drop steps past the right or bottom
		// edge.
		if (Rand() % 5 == 0 && StepInDirection(reserved, static_cast<uint32_t>(Rand()) % 8) &&
		    reserved.x < 256 && reserved.y < 512)
			manager.GetEntityContainer().AddEntity(reserved, spUnit);
	}

	// Some centres pair with the edge units above. From (10, 60) a range of 2 covers 4 rows and
	// just reaches the unit at row 64 in the next partition, while from (60, 10) it takes a range
	// of 4 to reach column 64.
	std::vector<EntityPos> centres = {
		EntityPos(0, 0, g),     EntityPos(255, 511, g), EntityPos(63, 127, g), EntityPos(64, 128, g),
		EntityPos(127, 64, g),  EntityPos(128, 63, g),  EntityPos(70, 70, g),  EntityPos(191, 300, g),
		EntityPos(32, 511, g),  EntityPos(255, 0, g),   EntityPos(10, 60, g),  EntityPos(60, 10, g),
		EntityPos(100, 130, g), EntityPos(189, 256, g),
	};
	for (int i = 0; i < 12; ++i)
		centres.emplace_back(static_cast<uint32_t>(Rand()) % 256, static_cast<uint32_t>(Rand()) % 512, g);
	// Runs from no reach at all, through 63 and 64 on either side of a partition's width, to 300,
	// which is wider than the world.
	const uint32_t ranges[] = {0, 1, 2, 3, 4, 6, 20, 40, 63, 64, 100, 300};

	// Facing takes the values -1, 2 and 5, with -1 standing for the range query. With 26 centres,
	// 12 ranges and 2 sides this makes 1872 comparisons.
	for (const EntityPos& centre : centres)
		for (uint32_t range : ranges)
			for (bool bPlayerSide : {false, true})
				for (int facing = -1; facing < 8; facing += 3)
				{
					// The scan leaves out darkness and line of sight, so it matches the queries
					// only while this world has no dark cells and no walls. Adding either means
					// adding the rule here too.
					std::vector<Sighting> expected;
					for (const auto& spUnit : manager.GetEntities())
					{
						// Uses the cell where the unit stands, so a second entry at a reserved
						// cell adds nothing to the expected list.
						const EntityPos& pos = spUnit->GetPosition();
						if (pos == centre || spUnit->IsDead() || spUnit->IsPlayerControlled() != bPlayerSide)
							continue;
						const GridDistance distance = GetGridDistance(pos, centre, false);
						if (distance.m_uiDistance > range)
							continue;
						if (facing >= 0 && !IsDirectionInFieldOfView(distance.m_uiDirection, static_cast<uint32_t>(facing)))
							continue;
						expected.emplace_back(spUnit.get(), distance.m_uiDistance);
					}
					std::sort(expected.begin(), expected.end());
					const std::vector<VisibleEntity> found =
					    facing < 0 ? manager.GetVisibleEntitiesInRange(centre, range, bPlayerSide)
					               : manager.GetVisibleEntitiesInView(centre, range, bPlayerSide, static_cast<uint32_t>(facing));
					ASSERT_EQ(Sorted(found), expected) << "centre " << centre.x << "," << centre.y << " range " << range
					                                   << " side " << bPlayerSide << " facing " << facing;
				}
}

// ---- revealing the world ----------------------------------------------------------

namespace
{
// Deep hidden ground: stone from level 1, grass on top at level 4. The looker
// stands at p; facing up with reach 1 it looks at its up-left neighbour and
// the cell straight up.
class CDeepWorld
{
public:
	static constexpr uint32_t g = 4;
	// Rows are staggered: from an even row, up-left is one column and one row back, up-right keeps
	// the column, and straight up skips a whole row. That is why the cell above (10, 20) is (10,
	// 18), at reach 1.
	static constexpr EntityPos p{10, 20, g};
	static constexpr EntityPos upLeft{9, 19, g};
	static constexpr EntityPos up{10, 18, g};
	// The up-right diagonal neighbour of the cell straight up.
	static constexpr EntityPos besideUp{10, 17, g};

	// Fills levels 1 to 3 in every column, so there is no opening below the surface until a test
	// makes one.
	CDeepWorld()
	{
		for (uint32_t x = 0; x < 32; ++x)
			for (uint32_t y = 0; y < 48; ++y)
				for (uint32_t z = 1; z < g; ++z)
					m_World.SetBlock(x, y, z, eBlockStone);
	}

	CWorldBlock& Block(const EntityPos& pos) { return *m_World.m_WorldMap.GetBlock(pos); }
	// Takes the column from pos but the level from z. The map call underneath wants the level
	// first, before x and y.
	CWorldBlock& Block(const EntityPos& pos, uint32_t z) { return *m_World.m_WorldMap.GetBlockAt(z, pos.x, pos.y); }
	void Look(const EntityPos& from, uint32_t facing, uint32_t reach)
	{
		m_World.m_EntityManager.RevealVisibleArea(from, facing, reach);
	}
	// Matches the text alone and ignores the position, so a repeated report is counted wherever it
	// claims the core to be.
	size_t CoreMessages() const
	{
		return static_cast<size_t>(std::count_if(m_World.m_SFX.m_vecCalls.begin(), m_World.m_SFX.m_vecCalls.end(),
		                                         [](const std::string& call)
		                                         { return call.find("Enemy control core detected!") != std::string::npos; }));
	}

	CUnitTestWorld m_World{32, 48, 8, g};
};
}

TEST(EntityRevealTest, RevealsTheLookersBlockAndWhatItSees)
{
	CDeepWorld deep;
	deep.Look(CDeepWorld::p, eGridDirectionUp, 1);
	EXPECT_FALSE(deep.Block(CDeepWorld::p).IsHidden());
	EXPECT_FALSE(deep.Block(CDeepWorld::upLeft).IsHidden());
	EXPECT_FALSE(deep.Block(CDeepWorld::up).IsHidden());
	EXPECT_TRUE(deep.Block(EntityPos(11, 19, CDeepWorld::g)).IsHidden()); // up-right: beyond a reach of 1
	EXPECT_TRUE(deep.Block(EntityPos(10, 22, CDeepWorld::g)).IsHidden()); // behind
	// Exactly one flash each for the looker's own block and a seen cell, so neither is uncovered
	// twice during one look.
	EXPECT_EQ(deep.m_World.m_SFX.Count("FlashBlock 10,20,4"), 1u);
	EXPECT_EQ(deep.m_World.m_SFX.Count("FlashBlock 10,18,4"), 1u);
	// The open air above a seen cell is uncovered too, without a flash.
	EXPECT_FALSE(deep.Block(CDeepWorld::up, CDeepWorld::g + 1).IsHidden());
	EXPECT_EQ(deep.m_World.m_SFX.Count("FlashBlock 10,18,5"), 0u);
}

TEST(EntityRevealTest, AWallBlocksTheView)
{
	CDeepWorld deep;
	// From (10, 22) a reach of 2 would cover rows 20 and 18. The block stands on row 20, so that
	// cell is still uncovered and only the one behind it stays hidden.
	deep.m_World.SetBlock(10, 20, CDeepWorld::g + 1, eBlockStone); // a block standing on the cell ahead
	deep.Look(EntityPos(10, 22, CDeepWorld::g), eGridDirectionUp, 2);
	EXPECT_FALSE(deep.Block(EntityPos(10, 20, CDeepWorld::g)).IsHidden());
	EXPECT_TRUE(deep.Block(EntityPos(10, 18, CDeepWorld::g)).IsHidden());
}

// A reach from a damaged file (a perception of 100000 or 4294967295) is cut
// to the world: the look ends, and uncovers what a reach across the whole
// world uncovers.
TEST(EntityRevealTest, AHugeReachUncoversWhatTheWholeWorldShows)
{
	// 4294967295 is the largest uint32_t, and adding to it wraps round to a small number, so both
	// a merely large reach and the extreme one are tried.
	for (uint32_t facing : {eGridDirectionUp, eGridDirectionDownRight})
		for (uint32_t reach : {100000u, 4294967295u})
		{
			SCOPED_TRACE(testing::Message() << "facing " << facing << " reach " << reach);
			CDeepWorld huge;
			huge.Look(CDeepWorld::p, facing, reach);
			CDeepWorld across;
			// 32 columns plus 48 rows is 80, more than the distance between any two cells of this
			// world.
			across.Look(CDeepWorld::p, facing, 32 + 48);
			// Compares the complete call lists, so the blocks must also be uncovered in the same
			// order.
			EXPECT_EQ(huge.m_World.m_SFX.m_vecCalls, across.m_World.m_SFX.m_vecCalls);
			const auto flashes = std::count_if(huge.m_World.m_SFX.m_vecCalls.begin(), huge.m_World.m_SFX.m_vecCalls.end(),
			                                   [](const std::string& call) { return call.rfind("FlashBlock", 0) == 0; });
			// Two empty lists would be equal as well; this makes sure that the looks really
			// uncovered ground.
			EXPECT_GT(flashes, 10);
		}
}

TEST(EntityRevealTest, WithoutTheGameScreenOnlyTheLookersBlockIsRevealed)
{
	CDeepWorld deep;
	deep.m_World.m_EntityManager.SetSFXInterface(nullptr);
	deep.Look(CDeepWorld::p, eGridDirectionUp, 1);
	// The looker's own block needs no line of sight, so it is uncovered even when the two cells
	// seen in the first reveal test stay hidden.
	EXPECT_FALSE(deep.Block(CDeepWorld::p).IsHidden());
	EXPECT_TRUE(deep.Block(CDeepWorld::up).IsHidden());
	EXPECT_TRUE(deep.Block(CDeepWorld::upLeft).IsHidden());
}

TEST(EntityRevealTest, AnEnemyControlCoreIsReportedOnceWhenFirstSeen)
{
	CDeepWorld deep;
	deep.m_World.SetBlock(10, 18, CDeepWorld::g, eBlockEnemyControlCore);
	deep.Look(CDeepWorld::p, eGridDirectionUp, 1);
	EXPECT_EQ(deep.m_World.m_SFX.Count("AddEventMessageAt 1 10,18,4 Enemy control core detected!"), 1u);
	// Looks again from the same place, then from two rows further back with a reach that also
	// covers the core. The report belongs to the first uncovering, so neither look may add
	// another.
	deep.Look(CDeepWorld::p, eGridDirectionUp, 1);
	deep.Look(EntityPos(10, 22, CDeepWorld::g), eGridDirectionUp, 2);
	EXPECT_EQ(deep.CoreMessages(), 1u);
}

// A column is looked down through the openings around it: solid, opaque
// neighbours on the seen cell's level close it, a single see-through one
// keeps it open for that level.
TEST(EntityRevealTest, ColumnsAreSeenDownThroughTheirOpenings)
{
	struct Case
	{
		const char* szName;
		EBlockType neighbour;
		bool bCoreBelow;
		bool bBelowRevealed;
	} const cases[] = {
		{"solid all round", eBlockStone, false, false},
		{"one glass neighbour", eBlockGlass, false, true},
		{"one water neighbour", eBlockWater, false, true},
		{"an opening", eBlockEmpty, false, true},
		{"a core below an opening", eBlockEmpty, true, true},
		{"a core below solid ground", eBlockGrass, true, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.szName);
		CDeepWorld deep;
		const uint32_t g = CDeepWorld::g;
		// Changes a single neighbour of the seen cell (10, 18), on the seen cell's own level. That
		// cell doesn't border the up-left one, whose column therefore stays closed in every case.
		deep.m_World.SetBlock(CDeepWorld::besideUp.x, CDeepWorld::besideUp.y, g, c.neighbour);
		deep.m_World.SetBlock(CDeepWorld::up.x, CDeepWorld::up.y, g - 1, c.bCoreBelow ? eBlockEnemyControlCore : eBlockStone);

		deep.Look(CDeepWorld::p, eGridDirectionUp, 1);
		EXPECT_EQ(!deep.Block(CDeepWorld::up, g - 1).IsHidden(), c.bBelowRevealed);
		EXPECT_TRUE(deep.Block(CDeepWorld::up, g - 2).IsHidden()); // the stone around level 3 closes the column
		EXPECT_TRUE(deep.Block(CDeepWorld::upLeft, g - 1).IsHidden()); // its neighbours are all solid
		// The report depends on the core's block being uncovered: a core under a closed column
		// must not be announced.
		EXPECT_EQ(deep.m_World.m_SFX.Count("AddEventMessageAt 1 10,18,3 Enemy control core detected!"),
		          c.bCoreBelow && c.bBelowRevealed ? 1u : 0u);
	}
}

TEST(EntityRevealTest, NothingBelowLevelOneIsRevealed)
{
	for (uint32_t ground : {0u, 1u, 2u})
	{
		SCOPED_TRACE(ground);
		CUnitTestWorld world(32, 48, 6, ground);
		const EntityPos up(10, 18, ground);
		// With this opening the column below would be looked into, so it is the level limit alone
		// that can keep the lower block hidden.
		world.SetBlock(10, 17, ground, eBlockEmpty); // an opening beside the seen cell
		world.m_EntityManager.RevealVisibleArea(EntityPos(10, 20, ground), eGridDirectionUp, 1);
		EXPECT_FALSE(world.m_WorldMap.GetBlock(up)->IsHidden());
		// On ground level 0 there is nothing below, and the unsigned ground - 1 would wrap round
		// to a huge level.
		if (ground >= 1)
		{
			// With ground level 1 the block below is on level 0 and stays hidden; with ground
			// level 2 it is on level 1 and is uncovered.
			EXPECT_EQ(world.m_WorldMap.GetBlockAt(ground - 1, up.x, up.y)->IsHidden(), ground < 2);
		}
	}
}

TEST(EntityRevealTest, LiftsTwoLevelsAboveAndBelowAreRevealed)
{
	for (bool bUnderTheLooker : {true, false})
	{
		SCOPED_TRACE(bUnderTheLooker);
		CDeepWorld deep;
		const uint32_t g = CDeepWorld::g;
		const EntityPos lift = bUnderTheLooker ? CDeepWorld::p : CDeepWorld::up;
		// With g at 4, the lift sprite goes on levels 4, 6 and 2 of the same column.
		for (uint32_t z : {g, g + 2, g - 2})
			deep.Block(lift, z).SetSprite(eSpriteLift);
		// Two levels below the other seen cell: not a lift, so it stays hidden.
		deep.Block(CDeepWorld::upLeft, g - 2).SetSprite(eSpriteCrateRemains1);

		deep.Look(CDeepWorld::p, eGridDirectionUp, 1);
		EXPECT_FALSE(deep.Block(lift, g + 2).IsHidden());
		EXPECT_FALSE(deep.Block(lift, g - 2).IsHidden());
		// The level between stays hidden because solid neighbours close the column, so the lower
		// lift block was uncovered by the lift rule and not by looking down.
		EXPECT_TRUE(deep.Block(lift, g - 1).IsHidden());
		EXPECT_TRUE(deep.Block(CDeepWorld::upLeft, g - 2).IsHidden());
		if (bUnderTheLooker)
		{
			EXPECT_TRUE(deep.Block(lift, g + 1).IsHidden()); // the looker's own column is not looked along
		}
	}
}

// ---- direction to the landing place and the world's light ---------------------------

TEST(EntityVisibilityTest, IsoDirectionPointsTowardsTheLandingPlace)
{
	CUnitTestWorld world(32, 48);
	const EntityPos from(10, 20, 2);
	// A smaller y is up and a smaller x is left. A diagonal needs only some difference on both
	// axes, not equal ones: (4, 11) is 6 columns and 9 rows away and still gives up-left. A
	// landing place in the same column and row gives down, whatever its level.
	struct Case
	{
		EntityPos landing;
		uint32_t direction;
	} const cases[] = {
		{EntityPos(10, 30, 2), eGridDirectionDown},     {EntityPos(10, 4, 2), eGridDirectionUp},
		{EntityPos(10, 20, 5), eGridDirectionDown},     {EntityPos(3, 20, 2), eGridDirectionLeft},
		{EntityPos(20, 20, 2), eGridDirectionRight},    {EntityPos(4, 11, 2), eGridDirectionUpLeft},
		{EntityPos(4, 27, 2), eGridDirectionDownLeft},  {EntityPos(15, 11, 2), eGridDirectionUpRight},
		{EntityPos(15, 27, 2), eGridDirectionDownRight},
	};
	for (const Case& c : cases)
	{
		// The manager reads the landing place afresh on each call, so one world can serve all the
		// cases.
		world.m_GameLogic.SetLandingPosition(c.landing);
		EXPECT_EQ(world.m_EntityManager.GetIsoDirection(from), c.direction) << c.landing.x << "," << c.landing.y;
	}
}

TEST(EntityVisibilityTest, AmbientLightComesFromTheWorld)
{
	CUnitTestWorld world(32, 48);
	world.m_WorldMap.SetAmbientLight(77);
	EXPECT_EQ(world.m_EntityManager.GetWorldAmbientLightingLevel(), 77u);

	// A manager without a world map has to answer 0 and log the problem instead of following the
	// null pointer.
	CEntityManager worldless(nullptr, nullptr, nullptr, nullptr, nullptr);
	// Measured after the manager is built, so the message found below must come from the lighting
	// call.
	const size_t logged = ReadLogText().size();
	EXPECT_EQ(worldless.GetWorldAmbientLightingLevel(), 0u);
	EXPECT_NE(ReadLogText().find("GetWorldAmbientLightingLevel called but m_pWorldMap was invalid!", logged),
	          std::string::npos);
}
