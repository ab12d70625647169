// The generator against a plain, step-by-step build of the same world: no
// caches, the decoration and terrain tables written out case by case, every
// prefab file read for each placement and every stamped cell relit column by
// column. A world follows from its seed only while every random draw is made
// in the same order, so the two must agree block for block, light and flags
// included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/KelvraUtilities.h"
#include "platform/Random.h"
#include "world/SFXInterface.h"
#include "world/GridGeometry.h"
#include "world/MapFile.h"
#include "world/WorldMap.h"
#include "world/generation/Biomes.h"
#include "world/generation/NoiseGenerator.h"
#include "world/generation/Prefabs.h"
#include "world/generation/WorldGenerator.h"

#include "GenerationTestSupport.h"

namespace
{

// One draw, true only for remainder 0, so the chance is 1 in n.
bool OneIn(int n)
{
	return Rand() % n + 1 < 2;
}

// One draw, true for remainders 0 to k - 1: KIn(4, 100) accepts 0, 1, 2 and 3, which is 4 in 100.
bool KIn(int k, int n)
{
	return Rand() % n + 1 < k + 1;
}

// One draw over ten equal outcomes. 28, 29 and 30 own two of them each (20%), 161 to 164 one each
// (10%); the default catches only 6.
int LargeStone()
{
	switch (Rand() % 10)
	{
	case 0:
	case 7: return 28;
	case 1:
	case 8: return 29;
	case 2:
	case 9: return 30;
	case 3: return 161;
	case 4: return 162;
	case 5: return 163;
	default: return 164;
	}
}

int GrassStones()
{
	switch (Rand() % 6)
	{
	case 0: return 31;
	case 1: return 32;
	case 2: return 33;
	case 3: return 165;
	case 4: return 166;
	default: return 167;
	}
}

// Returns a sprite number, or 0 for a bare block. The chances are tried in a fixed order and the
// first hit ends the search, so each later chance applies only to what the earlier ones left.
// Every miss costs a draw: a bare desert block uses four, a bare block of another biome five.
// Reordering two tests would change both the odds and the sequence.
int Decoration(EBiome biome)
{
	switch (biome)
	{
	case eBiomeDesert:
		if (OneIn(25))
			return 46 + Rand() % 3;
		if (KIn(4, 100))
			return LargeStone();
		if (OneIn(20))
			return 31 + Rand() % 3;
		if (OneIn(100))
		{
			// The value is dropped, but the draw has to be made: without it every later draw of
			// the world would move up by one.
			Rand();
			return 52;
		}
		return 0;
	case eBiomeGrassland:
		if (OneIn(25))
			return 22 + Rand() % 3;
		if (OneIn(40))
			return 25 + Rand() % 3;
		if (KIn(9, 100))
			return LargeStone();
		if (OneIn(20))
			return GrassStones();
		if (KIn(2, 10))
			return 2 + Rand() % 3;
		return 0;
	case eBiomeSnow:
		if (OneIn(25))
			return 34 + Rand() % 3;
		if (OneIn(40))
			return 37 + Rand() % 3;
		if (OneIn(20))
			return 40 + Rand() % 3;
		if (OneIn(10))
			return 43 + Rand() % 3;
		if (OneIn(15))
			return 2 + Rand() % 3;
		return 0;
	case eBiomeJungle:
		if (OneIn(13))
			return 139 + Rand() % 5;
		if (OneIn(13))
			return 133 + Rand() % 3;
		if (KIn(2, 20))
		{
			switch (Rand() % 13)
			{
			case 0:
			case 3: return 149;
			case 1:
			case 4: return 150;
			case 2:
			case 5: return 151;
			case 6: return 28;
			case 7: return 29;
			case 8: return 30;
			case 9: return 152;
			case 10: return 153;
			case 11: return 154;
			default: return 155;
			}
		}
		if (OneIn(10))
			return GrassStones();
		if (KIn(5, 10))
		{
			switch (Rand() % 13)
			{
			case 0: return 2;
			case 1: return 3;
			case 2: return 4;
			case 3:
			case 8: return 156;
			case 4:
			case 9: return 157;
			case 5:
			case 10: return 158;
			case 6:
			case 11: return 159;
			default: return 160;
			}
		}
		return 0;
	}
	return 0;
}

// Depth counts down from the column height, so 1 is the topmost ground block: height 13 and level
// 12 give 1. Cells at or above the height have depth 0 or less and take the last chance in the row
// (20 in the jungle, 80 elsewhere); the carving stage replaces them later, yet their draws count.
EBlockType TerrainType(EBiome biome, int depth)
{
	int chance = 0;
	if (biome == eBiomeJungle)
		chance = depth == 1 ? 0 : depth == 2 ? 0 : depth == 3 ? 5 : depth == 4 ? 10 : 20;
	else
		chance = depth == 1 ? 1 : depth == 2 ? 20 : depth == 3 ? 40 : depth == 4 ? 60 : 80;
	// Drawn even when the chance is 0, as in the two top jungle layers, so that the number of
	// draws does not depend on the chance.
	if (Rand() % 100 + 1 <= chance)
	{
		// The second draw is made only for a desert stone, because && stops at the biome test
		// elsewhere.
		if (biome == eBiomeDesert && Rand() % 3 == 0)
			return eBlockSandStone;
		return eBlockStone;
	}
	if (biome == eBiomeDesert)
		return eBlockSand;
	if (biome == eBiomeSnow)
		return eBlockSnow;
	return eBlockDirt;
}

// Cells that veins and tunnels must not overwrite: air, water and ice. Unbreakable stone is not
// among them, so Resources tests for it separately.
bool LeavesAlone(const CWorldBlock& block)
{
	return block.IsEmpty() || block.IsWater() || block.GetType() == eBlockFrozenWater;
}

// The stamp written out: cell by cell, then every cell's column relit, then
// the remembered light sources.
void StampPlainly(const CWorldMap& prefab, CWorldMap& world, EntityPos& pos, bool bReveal)
{
	// The stamp starts on an odd row: row 64 becomes 65. pos is a reference, so the caller sees
	// the shift, and LoadPlainly has by then surveyed the site at the unshifted row.
	if (pos.y % 2 == 0)
		++pos.y;
	std::vector<LightSource> vecLights;
	for (uint32_t i = 0; i < prefab.GetColumns(); ++i)
		for (uint32_t j = 0; j < prefab.GetRows(); ++j)
			for (uint32_t k = 0; k < prefab.GetLevels(); ++k)
			{
				const CWorldBlock* pSource = prefab.GetBlockAt(k, i, j);
				const EntityPos cell(pos.x + i, pos.y + j, pos.z + k);
				CWorldBlock* pTarget = world.GetBlock(cell);
				if (pSource == nullptr || pTarget == nullptr)
					continue;
				// Empty cells in the bottom layer leave the ground as it is. Higher up they are
				// stamped like others, which clears terrain out of the prefab's rooms and
				// surroundings.
				if (k == 0 && pSource->IsEmpty())
					continue;
				pTarget->SetType(pSource->GetType());
				pTarget->SetIntegrity(100);
				// Deregistered before SetSprite below, while the block still carries its old
				// sprite.
				if (pTarget->HasSprite())
					world.DeregisterSpecialBlock(pTarget, cell, false);
				pTarget->SetSprite(pSource->GetSprite());
				// Only noted here. The light is spread after the last cell is stamped and the
				// columns are relit, so it meets the finished shape and not a half-built one.
				if (IsLightEmittingSprite(pSource->GetSprite()))
					vecLights.push_back({cell, pSource->GetSprite()});
				if (bReveal && pTarget->IsHidden())
				{
					pTarget->SetHidden(false);
					if (!pTarget->IsEmpty() && world.GetEffects() != nullptr)
						world.GetEffects()->FlashBlock(cell);
				}
				world.UpdateBlockExposureAround(cell.x, cell.y, cell.z);
			}
	for (uint32_t i = 0; i < prefab.GetColumns(); ++i)
		for (uint32_t j = 0; j < prefab.GetRows(); ++j)
			for (uint32_t k = 0; k < prefab.GetLevels(); ++k)
				world.RelightColumn(EntityPos(pos.x + i, pos.y + j, pos.z + k));
	for (const LightSource& light : vecLights)
		world.UpdateBlockAndAbove(light.pos, true, light.sprite);
}

// Returns false when the site check skipped the prefab.
bool LoadPlainly(CWorldMap& world, const std::string& strPath, EntityPos& pos, bool bReveal, bool bCheckSite)
{
	CWorldMap prefab;
	prefab.SetEffects(world.GetEffects());
	if (!ReadMapFile(prefab, strPath))
	{
		ADD_FAILURE() << "cannot read " << strPath;
		return false;
	}
	const uint32_t width = prefab.GetColumns();
	const uint32_t height = prefab.GetRows();
	uint64_t sum = 0;
	uint64_t water = 0;
	for (uint32_t j = 0; j < height; ++j)
		for (uint32_t i = 0; i < width; ++i)
		{
			// Surveys the footprint before anything is stamped: the surface levels are summed for
			// the mean, and columns with water at their surface are counted.
			const uint32_t s = world.GetSurfaceLevel(pos.x + i, pos.y + j);
			sum += s;
			const CWorldBlock* pBlock = world.GetBlockAt(s, pos.x + i, pos.y + j);
			if (pBlock != nullptr && pBlock->IsWater())
				++water;
		}
	// Strictly more than 70% water: on a 10 by 10 footprint 70 wet columns still pass and 71 do
	// not.
	const bool bUnsuitable = static_cast<double>(water) / (width * height) > 0.7;
	// The prefab's bottom layer goes to the mean surface level, rounded down: a sum of 1290 over
	// 100 columns gives 12.
	pos.z = static_cast<uint32_t>(std::floor(static_cast<double>(sum) / (width * height)));
	// Keeps the top layer at level 22 or lower. A prefab of 6 levels at 19 would reach 25, so it
	// moves down to 17 and fills 17 to 22.
	if (pos.z + prefab.GetLevels() > 23)
		pos.z = 23 - prefab.GetLevels();
	if (bCheckSite && bUnsuitable)
		return false;
	StampPlainly(prefab, world, pos, bReveal);
	return true;
}

// Runs the stages in one fixed order, each reading what the one before left in the map. The cave
// seeds gathered by the first stage are used three stages later and are not cleared, so an
// instance serves one call of Generate. The map is held by reference and must outlive it.
class CPlainGenerator
{
public:
	CPlainGenerator(CWorldMap& world, std::string strData) : m_world(world), m_strData(std::move(strData)) {}

	void Generate(uint32_t levels, uint32_t columns, uint32_t rows, uint32_t seed, uint32_t climate)
	{
		// Seeding comes before everything else, since all the draws below continue this one
		// sequence.
		SRand(seed);
		m_world.SetClimate(climate);
		CreateNoiseGenerator(m_world, seed);
		// The terrain noise sets the heights only; biomes come from the map's own noise and
		// climate, set just above.
		m_terrain = CNoiseGenerator::MakeTerrainNoise(seed);
		m_uiLevels = levels;
		m_uiColumns = columns;
		m_uiRows = rows;
		ASSERT_TRUE(m_world.AllocateWorld(levels, columns, rows));

		// Creating the world wedge.
		for (uint32_t level = 0; level < levels; ++level)
			for (uint32_t x = 0; x < columns; ++x)
				for (uint32_t y = 0; y < rows; ++y)
				{
					// Drawn for every cell, level 0 included, where the result goes unused, and
					// always before TerrainType makes its draws. A cell on level 0 therefore costs
					// one draw, others two, and a desert stone three.
					const int r = Rand();
					if (level != 0 && r % 1000 == 0)
						m_vecCaveSeeds.emplace_back(x, y, level);
					const EBlockType type =
						level == 0 ? eBlockUnbreakableStone
						           : TerrainType(m_world.GetBiomeAt(x, y), static_cast<int>(Height(x, y)) - static_cast<int>(level));
					m_world.GetBlockAt(level, x, y)->SetType(type);
				}

		// Carving terrain.
		const uint32_t waterLevel = static_cast<uint32_t>(levels / 2.5);
		for (uint32_t x = 0; x < columns; ++x)
			for (uint32_t y = 0; y < rows; ++y)
			{
				const uint32_t h = Height(x, y);
				const EBiome biome = m_world.GetBiomeAt(x, y);
				// Starts at the first cell above the ground, whose top block is h - 1. With 24
				// levels the water level is 24 / 2.5 = 9.6, cut to 9, so a column of height 7 is
				// filled at 7, 8 and 9 and cleared from 10 up.
				for (uint32_t level = h; level < levels; ++level)
				{
					CWorldBlock* pBlock = m_world.GetBlockAt(level, x, y);
					if (level <= waterLevel)
					{
						pBlock->SetIntegrity(100);
						if (biome == eBiomeSnow)
							pBlock->SetType(eBlockFrozenWater);
						else if (biome == eBiomeDesert)
							pBlock->SetType(eBlockEmpty);
						else
						{
							pBlock->SetType(eBlockWater);
							// Only queued here; the flow runs after the caves are dug, so water
							// can run into them.
							m_world.QueueWater(EntityPos(x, y, level));
						}
					}
					else if (!pBlock->IsEmpty())
						m_world.DestroyBlock(pBlock, EntityPos(x, y, level), false);
				}
				CWorldBlock* pAbove = m_world.GetBlockAt(h, x, y);
				CWorldBlock* pTop = m_world.GetBlockAt(h - 1, x, y);
				// Only ground under open air is dressed. Under water or ice, dirt stays dirt and
				// no decoration is drawn; a desert basin was emptied above, so its floor does get
				// its draws.
				if (pAbove != nullptr && pAbove->IsEmpty() && pTop != nullptr)
				{
					if (pTop->GetType() == eBlockDirt)
					{
						pTop->SetType(eBlockGrass);
						pTop->SetIntegrity(100);
					}
					const int sprite = Decoration(biome);
					if (sprite != 0)
						pTop->SetSprite(static_cast<EWorldSprites>(sprite));
				}
			}

		// Distributing resources.
		for (uint32_t level = 0; level < levels; ++level)
			for (uint32_t x = 0; x < columns; ++x)
				for (uint32_t y = 0; y < rows; ++y)
					Resources(x, y, level);

		// Carving caves.
		for (const EntityPos& seedPos : m_vecCaveSeeds)
			Cave(seedPos.z, seedPos.x, seedPos.y);

		// Simulating water, calculating light.
		while (m_world.HasPendingWater())
			m_world.UpdateWaterFlow();
		// Light waits until the water has come to rest, and comes before the structures, since a
		// stamp relights only the columns it covers.
		uint32_t counter = 0;
		m_world.RecalculateLighting(&counter);

		// Building structures.
		const uint32_t cellColumns = columns / 32;
		const uint32_t cellRows = rows / 64;
		// A world of 128 by 256 has 4 by 4 building cells and the centre is cell 2, 2. It begins
		// at column 64, row 128, where the test later sets the drop ship, so no structure is built
		// there and no draw is made for it.
		const uint32_t centreColumn = static_cast<uint32_t>(cellColumns * 0.5);
		const uint32_t centreRow = static_cast<uint32_t>(cellRows * 0.5);
		std::vector<std::string> vecNames;
		ListFilesWithExtension(m_strData + "maps\\structures\\", vecNames, "pfb");
		// The draw below picks by position, so the names need a fixed order; the order in which a
		// folder is listed could change the world.
		std::sort(vecNames.begin(), vecNames.end());
		if (!vecNames.empty())
			for (uint32_t c = 0; c < cellColumns; ++c)
				for (uint32_t r = 0; r < cellRows; ++r)
					if (!(c == centreColumn && r == centreRow) && (Rand() & 1) == 0)
					{
						// Both draws, the coin and the choice, are spent before the site is looked
						// at, so a site refused for water costs as many as one that is built on.
						const uint32_t k = static_cast<uint32_t>(Rand()) % vecNames.size() + 1;
						EntityPos pos(c * 32, r * 64, 0);
						LoadPlainly(m_world, m_strData + "maps\\structures\\" + vecNames[k - 1], pos, false, true);
					}

		// Adding edges to terrain.
		for (uint32_t x = 0; x < columns; ++x)
			for (uint32_t y = 0; y < rows; ++y)
				m_world.UpdateBlockExposure(x, y, m_world.GetSurfaceLevel(x, y));
	}

private:
	// Maps noise from -1 to 1 onto a height of at least 1, so h - 1 is a valid level. With 24
	// levels noise -1 gives 1, -0.5 gives 7 and 0 gives 13.
	uint32_t Height(uint32_t x, uint32_t y) const
	{
		const double n = std::clamp(m_terrain.GetNoise(x, y), -1.0, 1.0);
		return static_cast<uint32_t>((n + 1.0) / (2.0 / m_uiLevels) + 1.0);
	}

	// May start a vein at one cell. Cells it turns away at once cost no draws, which makes the
	// sequence depend on the terrain carved before.
	void Resources(uint32_t x, uint32_t y, uint32_t level)
	{
		const CWorldBlock* pBlock = m_world.GetBlockAt(level, x, y);
		if (pBlock == nullptr || LeavesAlone(*pBlock) || pBlock->GetType() == eBlockUnbreakableStone)
			return;
		const int d = static_cast<int>(m_world.GetSurfaceLevel(x, y)) - static_cast<int>(level);
		// Both chances grow with depth. At d = 12 they are 0.06 and 0.026; a grassland or jungle
		// halves them to 0.03 and 0.013, about 300 and 130 in 10000.
		double pm = d / 24.0 * 0.1 + 0.01;
		double pr = d / 24.0 * 0.05 + 0.001;
		const EBiome biome = m_world.GetBiomeAt(x, y);
		if (biome == eBiomeDesert)
			pr *= 0.25;
		else if (biome == eBiomeSnow)
			pm *= 0.25;
		else
		{
			pm *= 0.5;
			pr *= 0.5;
		}
		bool bMinerals = false;
		// Rare minerals get their own draw only when the common ones miss, so a cell without a
		// vein costs two draws.
		if (Rand() % 10000 + 1 <= static_cast<int>(pm * 10000))
			bMinerals = true;
		else if (!(Rand() % 10000 + 1 <= static_cast<int>(pr * 10000)))
			return;
		// One draw on either side: 10% rich up to level 4, 1% above it.
		const bool bRich = level <= 4 ? Rand() % 100 + 1 <= 10 : Rand() % 100 + 1 <= 1;
		// Longer veins are possible deeper down: d = 1 allows 2 steps, d = 3 allows 3, and from d
		// = 7 the limit stays at 5.
		const int cap = static_cast<int>(std::min(std::ceil(d * 0.5) + 1, 5.0));
		const uint32_t count = static_cast<uint32_t>(Rand() % cap + 1);
		const EBlockType type = bMinerals ? (bRich ? eBlockMineralsPlus : eBlockMinerals)
		                                  : (bRich ? eBlockRareMineralsPlus : eBlockRareMinerals);
		// The vein walk.
		EntityPos walker(x, y, level);
		bool bDirection = false;
		uint32_t direction = 0;
		for (uint32_t i = 0; i < count; ++i)
		{
			if (!bDirection)
			{
				direction = static_cast<uint32_t>(Rand() & 7);
				bDirection = true;
			}
			// The walker moves before it writes, so the starting cell keeps its type unless the
			// walk comes back to it. A cell that can't be changed still uses up a step, so a vein
			// may hold fewer blocks than count.
			StepInDirection(walker, direction); // 0 up, 1 down, 2 right, 3 left, 4..7 diagonals
			CWorldBlock* pCell = m_world.GetBlock(walker);
			if (pCell != nullptr && !LeavesAlone(*pCell) && pCell->GetType() != eBlockUnbreakableStone)
			{
				pCell->SetType(type);
				pCell->SetIntegrity(100);
				// Drawn only after a block was changed; over air or water the walker keeps its
				// direction.
				if (Rand() % 3 == 0)
					bDirection = false;
			}
		}
	}

	// Cave directions: 0 up, 1 up-left, 2 up-right, 3 down, 4 down-left,
	// 5 down-right, 6 left, 7 right.
	static void FirstStep(uint32_t direction, EntityPos& pos)
	{
		switch (direction)
		{
		case 0: StepUp(pos); break;
		case 1: StepUpLeft(pos); break;
		case 2: StepUpRight(pos); break;
		case 3: StepDown(pos); break;
		case 4: StepDownLeft(pos); break;
		case 5: StepDownRight(pos); break;
		case 6: StepLeft(pos); break;
		default: StepRight(pos); break;
		}
	}

	// The step for the rest of a segment, after FirstStep has opened it. The direction stays the
	// same meanwhile, so direction 3 goes down once and then down-left each time.
	static void FollowStep(uint32_t direction, EntityPos& pos)
	{
		switch (direction)
		{
		case 0: StepUpLeft(pos); break;
		case 1: StepLeft(pos); break;
		case 2: StepRight(pos); break;
		case 3: StepDownLeft(pos); break;
		case 4: StepLeft(pos); break;
		case 5: StepRight(pos); break;
		case 6: StepUpLeft(pos); break;
		default: StepDownRight(pos); break;
		}
	}

	void Tunnel(const EntityPos& pos)
	{
		const CWorldBlock* pBlock = m_world.GetBlock(pos);
		// Cells already open end the call without a draw, so crossing an older tunnel shortens the
		// sequence.
		if (pBlock == nullptr || LeavesAlone(*pBlock))
			return;
		m_world.DestroyBlockAt(pos.z, pos.x, pos.y, false);
		if (Rand() % 100 + 1 < 10)
		{
			CWorldBlock* pFloor = pos.z > 0 ? m_world.GetBlockAt(pos.z - 1, pos.x, pos.y) : nullptr;
			if (pFloor == nullptr)
				return;
			// The chances are chained, each drawn only after the one before missed: 29%, then 4%
			// of the rest, then 24%, 24% and 4%. The draws are spent even if the floor turns out
			// to be empty.
			int sprite = 0;
			if (Rand() % 100 + 1 < 30)
				sprite = 49 + Rand() % 3;
			else if (Rand() % 100 + 1 < 5)
				sprite = 15;
			else if (Rand() % 100 + 1 < 25)
				sprite = 14;
			else if (Rand() % 100 + 1 < 25)
				sprite = 13;
			else if (Rand() % 100 + 1 < 5)
				sprite = 58;
			// A sprite goes only on a floor block that is there.
			if (sprite != 0 && !pFloor->IsEmpty())
				pFloor->SetSprite(static_cast<EWorldSprites>(sprite));
		}
	}

	void Cave(uint32_t level, uint32_t x, uint32_t y)
	{
		const uint32_t s = m_world.GetSurfaceLevel(x, y);
		// Seeds were drawn over the whole grid, sky included. The signed difference matters there:
		// surface 7 and level 20 give -13 and are turned away, where an unsigned one would wrap to
		// a huge depth.
		if (static_cast<int>(s) - static_cast<int>(level) <= 1 || level == 0)
			return;
		const CWorldBlock* pSeed = m_world.GetBlockAt(level, x, y);
		const CWorldBlock* pAbove = m_world.GetBlockAt(level + 1, x, y);
		// Opens the seed cell only if no water or ice lies on it. The walk below goes ahead either
		// way.
		if (pSeed != nullptr && !LeavesAlone(*pSeed) && pAbove != nullptr && !pAbove->IsWater() &&
		    pAbove->GetType() != eBlockFrozenWater)
			m_world.DestroyBlockAt(level, x, y, false);
		// 5 to 10 segments, of 3 to 6 steps each, and one step more in a third of them. The first
		// step counts, so the inner loop runs length - 1 times.
		int segments = Rand() % 6 + 5;
		const int base = (Rand() & 3) + 3;
		uint32_t direction = static_cast<uint32_t>(Rand() & 7);
		EntityPos walker(x, y, level);
		while (segments > 0)
		{
			FirstStep(direction, walker);
			Tunnel(walker);
			int length = base;
			if (Rand() % 3 == 0)
				++length;
			for (int i = 0; i < length - 1; ++i)
			{
				FollowStep(direction, walker);
				Tunnel(walker);
			}
			// One segment in five turns and adds 3 to 5 more. That is a gain of 0.8 on average
			// against the one used up, so the walk dies out.
			if (Rand() % 5 == 0)
			{
				direction = static_cast<uint32_t>(Rand() & 7);
				segments += 3 + Rand() % 3;
			}
			--segments;
		}
	}

	CWorldMap& m_world;
	std::string m_strData;
	CNoiseGenerator m_terrain;
	uint32_t m_uiLevels = 0;
	uint32_t m_uiColumns = 0;
	uint32_t m_uiRows = 0;
	std::vector<EntityPos> m_vecCaveSeeds;
};

// The first differing cell, or an empty text.
std::string FirstDifference(const CWorldMap& expected, const CWorldMap& actual)
{
	if (expected.GetCellCount() != actual.GetCellCount())
		return "the grids differ in size";
	for (uint64_t i = 0; i < expected.GetCellCount(); ++i)
		if (!(expected.GetCells()[i] == actual.GetCells()[i]))
		{
			// Each pair reads expected/actual. If all the printed pairs match, the cells differ in
			// a value that is not printed.
			const EntityPos pos = expected.CellPosition(i);
			const CWorldBlock& a = expected.GetCells()[i];
			const CWorldBlock& b = actual.GetCells()[i];
			return FormatString("cell %u,%u,%u: type %u/%u sprite %u/%u daylight %u/%u lamp %u/%u", pos.x, pos.y,
			                    pos.z, a.GetType(), b.GetType(), a.GetSprite(), b.GetSprite(), a.GetDaylightLevel(),
			                    b.GetDaylightLevel(), a.GetLampLight(), b.GetLampLight());
		}
	return std::string();
}

struct ReferenceCase
{
	uint32_t uiSeed;
	uint32_t uiClimate;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter.
void PrintTo(const ReferenceCase& c, std::ostream* pStream)
{
	*pStream << "seed " << c.uiSeed << ", climate " << c.uiClimate;
}

class ReferenceGeneration : public ::testing::TestWithParam<ReferenceCase>
{
};

TEST_P(ReferenceGeneration, GeneratorBuildsThePlainWorldOfTheSeed)
{
	MakeScratchFolder("reference");
	// 24 levels fit the fixed numbers in the plain build: the ceiling of 23 in LoadPlainly and the
	// 24.0 in Resources.
	constexpr uint32_t kLevels = 24;
	constexpr uint32_t kColumns = 128;
	constexpr uint32_t kRows = 256;
	const ReferenceCase c = GetParam();

	CWorldMap plain;
	CPlainGenerator reference(plain, GetDataFolder());
	reference.Generate(kLevels, kColumns, kRows, c.uiSeed, c.uiClimate);

	CWorldMap world;
	CWorldGenerator generator(world, GetDataFolder());
	generator.GenerateFromSeed(kLevels, kColumns, kRows, c.uiSeed, c.uiClimate);
	// Compared before the ship lands as well, so a difference in generation is not mistaken for
	// one in the placement.
	EXPECT_EQ("", FirstDifference(plain, world));

	// The drop ship, revealed and without a site check, the same way.
	EntityPos pos(kColumns / 2, kRows / 2, 0);
	// The site check is off, so false can only mean an unreadable file. pos.z comes back as the
	// level used, which PlaceDropship must report too.
	ASSERT_TRUE(LoadPlainly(plain, GetDataFolder() + "maps\\dropships\\dropship_advanced.pfb", pos, true, false));
	uint32_t uiLevel = 0;
	ASSERT_TRUE(PlaceDropship(world, kColumns / 2, kRows / 2, uiLevel, GetDataFolder()));
	EXPECT_EQ(pos.z, uiLevel);
	EXPECT_EQ("", FirstDifference(plain, world));
}

INSTANTIATE_TEST_SUITE_P(SeedsAndClimates, ReferenceGeneration,
                         ::testing::Values(ReferenceCase{4242, 1}, ReferenceCase{17, 2}, ReferenceCase{30000, 3},
                                           ReferenceCase{32768, 4}));

} // namespace
