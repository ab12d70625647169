/*
 * Builds the flat world, the test unit and the tile geometry that the combat tests run on. The
 * world's constructor links map, game logic, managers and recorder by pointer. Units join it
 * through Place, and several of their overrides write calls into vectors for the tests to read.
 */
#include "tests/units/combat/CombatTestSupport.h"
#include "tests/world/support/FlatWorld.h"

#include <cstdlib>

uint32_t CDiamondBoundsChecking::GetMouseMapRegion(uint32_t pixelX, uint32_t pixelY)
{
	const int dx = static_cast<int>(pixelX) - 32;
	const int dy = static_cast<int>(pixelY) - 16;
	// The edge counts as inside: 32 pixels sideways gives 16 * 32 = 512. Pixel (0, 0) gives 512 +
	// 512 = 1024, so it falls outside, in region 1.
	if (16 * std::abs(dx) + 32 * std::abs(dy) <= 512)
		return 0;
	if (dy < 0)
		return dx < 0 ? 1 : 2;
	return dx < 0 ? 3 : 4;
}

CCombatTestWorld::CCombatTestWorld(uint32_t columns, uint32_t rows, uint32_t levels, uint32_t groundLevel)
	: m_SFX(&m_WorldMap), m_GameLogic(&m_WorldMap, &m_EntityManager, &m_PlayerTeam),
	  m_EntityManager(&m_WorldMap, &m_PlayerTeam, &m_HumanTeam, &m_GameLogic, &m_Projectiles),
	  m_uGroundLevel(groundLevel)
{
	m_WorldMap.AllocateWorld(levels, columns, rows);
	// Filled before the listener and effects are attached, so the fill runs without them.
	FillFlatWorld(m_WorldMap, groundLevel);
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
}

void CCombatTestWorld::SetBlock(uint32_t x, uint32_t y, uint32_t z, EBlockType type)
{
	if (CWorldBlock* pBlock = m_WorldMap.GetBlockAt(z, x, y))
		pBlock->SetType(type);
}

CCombatTestUnit::CCombatTestUnit(bool bPlayer, const EntityPos& pos, EWeaponType weapon, uint32_t killExperience)
	: CBaseEntity(bPlayer ? eEntityAlienWarrior : eEntityHumanTrooper, 2u, std::make_shared<EntityPos>(pos)),
	  m_bPlayer(bPlayer), m_uKillExperience(killExperience)
{
	m_Stats = DefaultWarriorStats;
	m_strName = bPlayer ? "Warrior" : "Trooper";
	// Must come before SetWeapon, which refuses a weapon too heavy for the capacity.
	m_uWeaponCapacity = 3;
	SetWeapon(weapon);
}

void CCombatTestUnit::TakeHit(uint32_t damage, bool bCritical)
{
	m_vecHits.emplace_back(damage, bCritical);
	uint32_t& health = m_Stats.m_uiCurrentHealth;
	// Stops at zero, since the unsigned subtraction would wrap: 10 damage at health 8 leaves 0.
	health = damage >= health ? 0 : health - damage;
}

void CCombatTestUnit::TurnToFace(uint32_t direction, bool)
{
	m_vecTurns.push_back(direction);
	m_uFacing = direction;
}

bool CCombatTestUnit::CanFireFrom(const EntityPos& pos) const
{
	if (m_bUseRealCanFireFrom)
		return CBaseEntity::CanFireFrom(pos);
	// Taken before the push, so the first candidate reads answer 0.
	const size_t index = m_vecFireCandidates.size();
	m_vecFireCandidates.push_back(pos);
	return index < m_vecCanFireAnswers.size() && m_vecCanFireAnswers[index];
}

std::shared_ptr<CCombatTestUnit> MakeTestUnit(bool bPlayer, const EntityPos& pos, EWeaponType weapon)
{
	return std::make_shared<CCombatTestUnit>(bPlayer, pos, weapon);
}
