#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "BenchServices.h"
#include "MeasuredUnits.h"
#include "units/manager/EntityManager.h"
#include "units/projectiles/ProjectileManager.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

// A generated world set up as a new game is, with the game screen's
// services replaced by the counting stand-in: the drop ship stamped at the
// centre (the view's place when a world starts) with the landing place
// beside it, the special blocks registered, which starts the rules. There
// is no garrison and no starting worker: every unit is one a scenario
// placed, measured.
class CPlayBenchWorld
{
public:
	CPlayBenchWorld(uint32_t columns, uint32_t rows, uint32_t levels, uint32_t seed);

	// A standable surface cell of the column with nobody on it.
	bool FindFreeSurface(uint32_t x, uint32_t y, EntityPos& pos) const;
	// Makes a measured unit of the kind, binds it to its side and stores it;
	// false when the cell is not standable or taken.
	bool Place(EEntityType type, const EntityPos& pos);

	const std::vector<std::shared_ptr<ICharacterEntity>>& GetPlaced() const { return m_vecPlaced; }

	CCountingSFX m_SFX;
	CDiamondBounds m_Bounds;
	CWorldMap m_WorldMap;
	CTeam m_PlayerTeam{true};
	CTeam m_HumanTeam{false};
	CGameLogic m_GameLogic;
	CProjectileManager m_Projectiles;
	CEntityManager m_EntityManager;
	CThinkLog m_ThinkLog;
	double m_dGenerationSeconds = 0.0;
	bool m_bDropship = false; // false: no prefab data, a bare core and spawn point stand in
	EntityPos m_Landing;

private:
	std::vector<std::shared_ptr<ICharacterEntity>> m_vecPlaced; // index = think log index
};
