/*
 * Generates a world from a seed, connects its managers to the counting services and makes it ready
 * for scenario units. The constructor goes from terrain to wiring to the drop ship or its bare
 * substitute, and registers the special blocks last, when the core is already on the map.
 * Scenarios then pick cells with FindFreeSurface and fill them with Place.
 */
#include "PlayBenchWorld.h"

#include "BenchTiming.h"
#include "BenchWorld.h"
#include "platform/Random.h"
#include "world/generation/Prefabs.h"
#include "world/generation/WorldGenerator.h"

// The rules and the entity manager need each other, so the rules get the address of a manager that
// is constructed only after them.
CPlayBenchWorld::CPlayBenchWorld(uint32_t columns, uint32_t rows, uint32_t levels, uint32_t seed)
	: m_GameLogic(&m_WorldMap, &m_EntityManager, &m_PlayerTeam),
	  m_EntityManager(&m_WorldMap, &m_PlayerTeam, &m_HumanTeam, &m_GameLogic, &m_Projectiles)
{
	const std::string strData = FindBenchDataFolder();
	m_WorldMap.SetWorldSize(levels, columns, rows);
	const CStopwatch watch;
	CWorldGenerator generator(m_WorldMap, strData);
	generator.GenerateFromSeed(levels, columns, rows, seed, seed % 4 + 1);
	m_dGenerationSeconds = watch.GetSeconds();

	m_SFX.SetWorld(&m_WorldMap, &m_EntityManager);
	m_WorldMap.SetListener(&m_GameLogic);
	m_WorldMap.SetEffects(&m_SFX);
	m_GameLogic.SetSFXInterface(&m_SFX);
	m_EntityManager.SetSFXInterface(&m_SFX);
	m_EntityManager.SetBoundsChecking(&m_Bounds);
	m_EntityManager.GetEntityContainer().Initialise(columns, rows);
	m_Projectiles.SetWorldMap(&m_WorldMap);
	m_Projectiles.SetEntityManager(&m_EntityManager);
	m_Projectiles.SetBoundsChecking(&m_Bounds);
	m_Projectiles.SetSFXInterface(&m_SFX);
	SRand(seed);

	const uint32_t column = columns / 2;
	const uint32_t row = rows / 2;
	uint32_t level = 0;
	m_bDropship = PlaceDropship(m_WorldMap, column, row, level, strData);
	if (!m_bDropship)
	{
		// Without the prefabs: the least a game needs, a power core and a
		// friendly spawn point on the surface.
		level = m_WorldMap.GetSurfaceLevel(column, row);
		m_WorldMap.GetBlockAt(level, column, row)->SetType(eBlockPowerCore);
		m_WorldMap.GetBlockAt(level, column + 2, row)->SetSprite(eSpriteSpawnPoint);
	}
	// Relative to the map's centre: 512 x 1024 puts the centre at (256, 512) and the landing place
	// at (261, 516).
	m_Landing = EntityPos(column + 5, row + 4, level);
	m_GameLogic.SetLandingPosition(m_Landing);
	// As for a loaded game: no starting workers, so that every unit is the
	// scenario's own.
	m_GameLogic.SetLoaded(true);
	m_WorldMap.SetGenerationComplete();
	m_WorldMap.RegisterSpecialBlocks(&m_GameLogic);
}

bool CPlayBenchWorld::FindFreeSurface(uint32_t x, uint32_t y, EntityPos& pos) const
{
	if (!m_WorldMap.IsInside(0, x, y))
		return false;
	// pos is overwritten even if the cell then proves unusable, so callers may rely on it only
	// after true.
	pos = EntityPos(x, y, m_WorldMap.GetSurfaceLevel(x, y));
	const CWorldBlock* pBlock = m_WorldMap.GetBlock(pos);
	return pBlock != nullptr && !pBlock->IsWater() && m_EntityManager.IsStandablePosition(pos) &&
	       !m_EntityManager.IsPositionOccupied(pos);
}

bool CPlayBenchWorld::Place(EEntityType type, const EntityPos& pos)
{
	// Tested before the unit is made, because making it takes an index in the think log.
	if (!m_EntityManager.IsStandablePosition(pos) || m_EntityManager.IsPositionOccupied(pos))
		return false;
	const std::shared_ptr<ICharacterEntity> spUnit = MakeMeasuredUnit(type, pos, m_ThinkLog);
	const bool bPlayer = IsAlienEntityType(type);
	// Appended in the order of registration, which keeps a unit's place in this list equal to its
	// log index.
	m_vecPlaced.push_back(spUnit);
	m_EntityManager.AddEntity(spUnit, bPlayer ? &m_PlayerTeam : &m_HumanTeam);
	return m_EntityManager.StoreEntity(pos, bPlayer, spUnit);
}
