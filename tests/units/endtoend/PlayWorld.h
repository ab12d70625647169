#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tests/units/combat/CombatTestSupport.h"
#include "tests/world/fakes/RecordingSFX.h"
#include "units/manager/EntityManager.h"
#include "units/projectiles/ProjectileManager.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

// A think clock that never moves: every unit has time to think.
class CStoppedUpdateClock : public IEntityUpdateClock
{
public:
	int64_t GetCounter() override { return 0; }
	int64_t GetFrequency() override { return 1000; }
};

// A small hand-made world with the whole game around its units, wired and
// ticked as the game screen does it, so that units are driven only by the
// player's orders and the ticks. The ground is flat grass up to groundLevel
// over unbreakable stone, revealed and in full daylight, with open air above.
class CPlayWorld
{
public:
	CPlayWorld(uint32_t columns, uint32_t rows, uint32_t levels = 8, uint32_t groundLevel = 2);

	// ---- building the world ---------------------------------------------------
	// Type eBlockEmpty clears the cell. Set blocks are revealed.
	void SetBlock(const EntityPos& pos, EBlockType type);
	void SetSprite(const EntityPos& pos, EWorldSprites sprite);
	// The surface cell units stand on in a column of the flat ground.
	EntityPos Ground(uint32_t x, uint32_t y) const { return EntityPos(x, y, m_uGroundLevel); }

	// Starts play as a new game does: the player's power core goes into the
	// ground at core and the friendly spawn point at spawn, the landing place
	// is set beside the core, and the world registers its special blocks
	// (pads, silos and cores placed before count too). The rules object then
	// starts its tick and spawns the starting worker at the spawn point.
	void StartPlay(const EntityPos& core, const EntityPos& spawn);

	// ---- units ------------------------------------------------------------------
	// The unit stored at the position, empty when none.
	std::shared_ptr<ICharacterEntity> UnitAt(const EntityPos& pos) const;
	// A new unit of the kind made by the manager's spawn operation; empty when
	// it refused.
	std::shared_ptr<ICharacterEntity> Spawn(EEntityType type, const EntityPos& pos);

	// ---- ticks ------------------------------------------------------------------
	// One tick of play in the game screen's order: the teams' counters, the
	// water, the rules, the shots in flight, the units. Gives what
	// CheckEntityInvariants finds afterwards.
	std::string Tick();
	uint32_t GetTicks() const { return m_uTicks; }

	CRecordingSFX m_SFX;
	CDiamondBoundsChecking m_Bounds;
	CStoppedUpdateClock m_Clock;
	CWorldMap m_WorldMap;
	CTeam m_PlayerTeam{true};
	CTeam m_HumanTeam{false};
	CGameLogic m_GameLogic;
	CProjectileManager m_Projectiles;
	CEntityManager m_EntityManager;
	uint32_t m_uGroundLevel;

private:
	uint32_t m_uTicks = 0;
};
