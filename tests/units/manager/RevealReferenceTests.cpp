#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/units/support/UnitTestWorld.h"
#include "world/BlockTypes.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"

namespace
{
class CRevealRandom
{
public:
	explicit CRevealRandom(uint32_t seed) : m_uState(seed * 2654435761u + 3u) {}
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

constexpr uint32_t kColumns = 24;
constexpr uint32_t kRows = 48;
constexpr uint32_t kLevels = 26; // above the top of the reveal, so its edge is tried too

// Rough ground of many kinds with caves, see-through blocks, lifts, enemy
// cores and blocks hidden at random; the same seed builds the same world.
// Odd seeds build dense rock full of lifts, where columns close at once and
// only the lifts lead on.
void BuildTerrain(CUnitTestWorld& world, uint32_t seed)
{
	CRevealRandom random(seed);
	const bool bDense = seed % 2 == 1;
	const EBlockType kinds[] = {eBlockDirt, eBlockStone, eBlockGlass, eBlockWater, eBlockEnemyControlCore,
	                            eBlockGrass, eBlockHumanGlass};
	CWorldMap& map = world.m_WorldMap;
	for (uint32_t x = 0; x < kColumns; ++x)
		for (uint32_t y = 0; y < kRows; ++y)
		{
			const uint32_t top = 1 + random.Below(kLevels - 2);
			for (uint32_t z = 0; z < kLevels; ++z)
			{
				CWorldBlock* pBlock = map.GetBlockAt(z, x, y);
				EBlockType type = eBlockEmpty;
				if (z == 0)
					type = eBlockUnbreakableStone;
				else if (z <= top && random.Below(bDense ? 40 : 6) != 0)
					type = bDense ? (random.Below(20) == 0 ? eBlockGlass : eBlockStone) : kinds[random.Below(7)];
				pBlock->SetType(type);
				pBlock->SetSprite(type != eBlockEmpty && random.Below(bDense ? 3 : 12) == 0 ? eSpriteLift : eSpriteNone);
				pBlock->SetHidden(random.Below(3) != 0);
			}
		}
}

// The reveal as it was first written, step by step, with a line of sight
// for every cell of the view and the whole walk of every column.
class CReferenceReveal
{
public:
	CReferenceReveal(CWorldMap& map, ISFXInterface& sfx) : m_Map(map), m_SFX(sfx) {}

	void RevealVisibleArea(const EntityPos& pos, uint32_t facing, uint32_t reach)
	{
		m_Map.RevealBlock(pos);
		if (const CWorldBlock* pBlock = m_Map.GetBlock(pos); pBlock && pBlock->GetSprite() == eSpriteLift)
			RevealLinkedLifts(pos);
		// The reference looks at every row of the reach, however far.
		constexpr GridExtent kWholeGrid{UINT32_MAX, UINT32_MAX};
		for (const EntityPos& cell : GetPositionsInViewWedge(pos, facing, reach, kWholeGrid))
			if (m_SFX.HasLineOfSight(pos, cell, false, 0, 0, 0, 0, false, true))
				RevealCell(cell);
	}

private:
	void RevealCell(const EntityPos& cell)
	{
		const CWorldBlock* pBlock = m_Map.GetBlock(cell);
		if (pBlock == nullptr)
			return;
		RevealAndReportCore(cell);
		RevealColumn(cell);
		if (pBlock->GetSprite() == eSpriteLift)
			RevealLinkedLifts(cell);
	}
	void RevealAndReportCore(const EntityPos& cell)
	{
		if (!m_Map.RevealBlock(cell))
			return;
		if (m_Map.GetBlock(cell)->GetType() == eBlockEnemyControlCore)
			m_SFX.AddEventMessageAt("Enemy control core detected!", cell, 1);
	}
	void RevealLinkedLifts(const EntityPos& pos)
	{
		const auto revealLift = [this](const EntityPos& lift)
		{
			const CWorldBlock* pBlock = m_Map.GetBlock(lift);
			if (pBlock && pBlock->GetSprite() == eSpriteLift && pBlock->IsHidden())
				m_Map.RevealBlock(lift);
		};
		revealLift(EntityPos(pos.x, pos.y, pos.z + 2));
		if (pos.z >= 2)
			revealLift(EntityPos(pos.x, pos.y, pos.z - 2));
	}
	bool IsColumnOpenAt(const EntityPos& column, uint32_t level, bool& bExist) const
	{
		const GridStepFunction diagonals[] = {StepUpLeft, StepUpRight, StepDownLeft, StepDownRight};
		bExist = true;
		bool bOpen = false;
		for (GridStepFunction step : diagonals)
		{
			EntityPos neighbour(column.x, column.y, level);
			step(neighbour);
			const CWorldBlock* pBlock = m_Map.GetBlock(neighbour);
			if (pBlock == nullptr)
			{
				bExist = false;
				return false;
			}
			if (pBlock->IsEmpty() || IsTransparentBlockType(pBlock->GetType()))
				bOpen = true;
		}
		return bOpen;
	}
	void RevealColumn(const EntityPos& cell)
	{
		bool bDownOpen = cell.z >= 2;
		bool bUpOpen = cell.z < 23;
		for (uint32_t k = 1; bDownOpen || bUpOpen; ++k)
		{
			if (bDownOpen)
			{
				bool bExist = false;
				const bool bOpen = IsColumnOpenAt(cell, cell.z + 1 - k, bExist);
				if (bExist && !bOpen)
					bDownOpen = false;
				else if (bExist)
					RevealAndReportCore(EntityPos(cell.x, cell.y, cell.z - k));
				if (k + 1 >= cell.z)
					bDownOpen = false;
			}
			if (bUpOpen)
			{
				bool bExist = false;
				const bool bOpen = IsColumnOpenAt(cell, cell.z + k, bExist);
				if (bExist && !bOpen)
					bUpOpen = false;
				else if (bExist)
					RevealAndReportCore(EntityPos(cell.x, cell.y, cell.z + k));
				if (cell.z + k + 1 > 23)
					bUpOpen = false;
			}
		}
	}

	CWorldMap& m_Map;
	ISFXInterface& m_SFX;
};

std::string HiddenFlags(const CWorldMap& map)
{
	std::string flags;
	for (uint64_t index = 0; index < map.GetCellCount(); ++index)
		flags += map.GetCells()[index].IsHidden() ? '1' : '0';
	return flags;
}
}

// The reveal passes over the cells of the view whose reveal would find
// nothing hidden and stops each column's walk at its last hidden block. On
// rough ground with blocks hidden at random, looked at again and again from
// many places and in every direction, it must reveal exactly what the
// reference reveals, flash the same blocks and report the same cores, in the
// same order.
TEST(RevealReferenceTest, RevealsWhatTheFullRevealReveals)
{
	for (uint32_t seed = 1; seed <= 12; ++seed)
	{
		CUnitTestWorld fast(kColumns, kRows, kLevels, 1);
		CUnitTestWorld slow(kColumns, kRows, kLevels, 1);
		BuildTerrain(fast, seed);
		BuildTerrain(slow, seed);
		ASSERT_EQ(HiddenFlags(fast.m_WorldMap), HiddenFlags(slow.m_WorldMap));
		CReferenceReveal reference(slow.m_WorldMap, slow.m_SFX);

		CRevealRandom random(seed + 100);
		for (int look = 0; look < 150; ++look)
		{
			const EntityPos pos(random.Below(kColumns), random.Below(kRows), random.Below(kLevels));
			const uint32_t facing = random.Below(8);
			const uint32_t reach = 3 + random.Below(8);
			fast.m_EntityManager.RevealVisibleArea(pos, facing, reach);
			reference.RevealVisibleArea(pos, facing, reach);
			ASSERT_EQ(fast.m_SFX.m_vecCalls, slow.m_SFX.m_vecCalls) << "seed " << seed << " look " << look;
		}
		EXPECT_EQ(HiddenFlags(fast.m_WorldMap), HiddenFlags(slow.m_WorldMap)) << "seed " << seed;
		EXPECT_GT(fast.m_SFX.m_vecCalls.size(), 100u);
	}
}
