/*
 * Builds seeded random worlds for the path tests and turns routes into text and end positions that
 * can be compared. Terrain is made in passes, first heights, then blocks with one feature per
 * cell, then units, and all of them draw from one generator, so adding or reordering a draw
 * changes every world that follows from a seed.
 */
#include "tests/units/path/PathTestSupport.h"

#include <algorithm>

#include "world/GridGeometry.h"

void PlaceScriptedUnit(CUnitTestWorld& world, const EntityPos& pos, const ScriptedUnitState& state)
{
	auto spPosition = std::make_shared<EntityPos>(pos);
	std::shared_ptr<ICharacterEntity> spUnit;
	// The flags are set through the concrete type, before the pointer is narrowed to the interface
	// both branches share.
	if (state.bPlayerSide)
	{
		auto sp = std::make_shared<CScriptedUnit<CAlienWorkerEntity>>(spPosition);
		sp->m_bAway = state.bAway;
		sp->m_bStalled = state.bStalled;
		spUnit = sp;
	}
	else
	{
		auto sp = std::make_shared<CScriptedUnit<CTestEntity>>(spPosition);
		sp->m_bAway = state.bAway;
		sp->m_bStalled = state.bStalled;
		spUnit = sp;
	}
	if (state.bDead)
		spUnit->GetStats().m_uiCurrentHealth = 0;
	world.m_EntityManager.StoreEntity(pos, state.bPlayerSide, spUnit);
}

std::string DescribePos(const EntityPos& pos)
{
	return "(" + std::to_string(pos.x) + "," + std::to_string(pos.y) + "," + std::to_string(pos.z) + ")";
}

std::string DescribeRoute(const std::list<EntityTask>& route)
{
	static const char* const kActionNames[] = {"move", "lift", "jump", "mine", "build", "left", "right", "heal",
	                                           "scan", "fire"};
	std::string text;
	for (const EntityTask& task : route)
	{
		if (!text.empty())
			text += ' ';
		const int32_t action = task.action;
		text += action >= 0 && action <= 9 ? kActionNames[action] : "unset";
		// A lift ride has no grid direction, so it reads "lift+" and not "lift" with a number.
		if (task.action != eActionMoveVertically)
			text += std::to_string(task.direction);
		if (task.moveUp)
			text += '+';
		if (task.moveDown)
			text += '-';
		if (task.target)
			text += "@" + DescribePos(*task.target);
	}
	return text;
}

bool WalkRoute(const EntityPos& start, const std::list<EntityTask>& route, EntityPos& end)
{
	end = start;
	for (const EntityTask& task : route)
	{
		// A ride spans two levels, and one not marked as up counts as down.
		if (task.action == eActionMoveVertically)
			end.z = task.moveUp ? end.z + 2 : end.z - 2;
		else if (task.action == eActionMove)
		{
			if (!StepInDirection(end, task.direction))
				return false;
			// A step changes cell first and level second: "move7+" from (5,10,2) ends at (5,11,3).
			end.z = task.moveUp ? end.z + 1 : task.moveDown ? end.z - 1 : end.z;
		}
		else if (task.action == eActionMoveTransporter && task.target)
			end = *task.target;
	}
	return true;
}

std::vector<EntityPos> BuildRandomTerrain(CUnitTestWorld& world, CTestRandom& random)
{
	CWorldMap& map = world.m_WorldMap;
	const uint32_t levels = map.GetLevels();
	const uint32_t columns = map.GetColumns();
	const uint32_t rows = map.GetRows();
	// Leaves two levels above the highest ground for walls and ceilings: with 7 levels the ground
	// stops at 4 and h + 2 is 6, the top. Heights start at 2, so this needs at least 5 levels.
	const uint32_t highest = levels - 3;

	// A rolling height field: each cell follows its left and upper
	// neighbours, now and then a level up or down, rarely a cliff.
	std::vector<uint32_t> height(columns * rows, 2);
	// Row by row, so the left and upper neighbours are already final when a cell reads them.
	for (uint32_t y = 0; y < rows; ++y)
		for (uint32_t x = 0; x < columns; ++x)
		{
			uint32_t h = 2;
			if (x > 0 && y > 0)
				h = random.Chance(50) ? height[(x - 1) * rows + y] : height[x * rows + y - 1];
			else if (x > 0)
				h = height[(x - 1) * rows + y];
			else if (y > 0)
				h = height[x * rows + y - 1];
			// A roll whose step is barred falls to the next branch: 5 at the highest level lowers
			// the cell, and 15 at level 1 draws a new height.
			const uint32_t roll = random.Below(100);
			if (roll < 12 && h < highest)
				++h;
			else if (roll < 24 && h > 1)
				--h;
			else if (roll < 26)
				h = 1 + random.Below(highest);
			height[x * rows + y] = h;
		}

	std::vector<EntityPos> surface;
	for (uint32_t x = 0; x < columns; ++x)
		for (uint32_t y = 0; y < rows; ++y)
		{
			const uint32_t h = height[x * rows + y];
			for (uint32_t z = 0; z < levels; ++z)
				world.SetBlock(x, y, z,
				               z == 0   ? eBlockUnbreakableStone
				               : z < h  ? eBlockStone
				               : z == h ? eBlockGrass
				                        : eBlockEmpty);
			// GetBlockAt takes the level first, SetBlock takes it last.
			CWorldBlock* pSurface = map.GetBlockAt(h, x, y);
			// One draw picks at most one feature. Where a lift pair lacks room, 20 to 23 fall
			// through and make a pad.
			const uint32_t feature = random.Below(100);
			if (feature < 5)
				pSurface->SetType(eBlockWater);
			else if (feature < 10)
			{
				world.SetBlock(x, y, h + 1, eBlockStone); // a wall
				if (random.Chance(50))
					world.SetBlock(x, y, h + 2, eBlockStone);
			}
			else if (feature < 14)
				world.SetBlock(x, y, h + 2, eBlockStone); // a low ceiling
			else if (feature < 17)
				world.SetBlock(x, y, h + 1, eBlockWater);
			else if (feature < 20)
				pSurface->SetSprite(eSpriteCrate1);
			else if (feature < 24 && h + 3 < levels)
			{
				// A lift pair: the ride goes from the ground to the block two
				// levels up.
				pSurface->SetSprite(eSpriteLift);
				world.SetBlock(x, y, h + 2, eBlockStone);
				map.GetBlockAt(h + 2, x, y)->SetSprite(eSpriteLift);
			}
			else if (feature < 26)
			{
				pSurface->SetSprite(eSpriteTransportPad);
				world.m_GameLogic.RegisterLongRangeTransportPad(EntityPos(x, y, h));
			}
			else if (feature < 27)
				world.SetBlock(x, y, h, eBlockEmpty); // a hole down to the level below
			// Added whatever the feature, so some cells are water, walled over or a hole.
			surface.emplace_back(x, y, h);
		}

	for (const EntityPos& pos : surface)
		if (random.Chance(7))
		{
			ScriptedUnitState state;
			state.bPlayerSide = random.Chance(50);
			state.bDead = random.Chance(20);
			state.bAway = random.Chance(40);
			state.bStalled = random.Chance(30);
			PlaceScriptedUnit(world, pos, state);
		}
	return surface;
}
