#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>

#include "units/projectiles/Projectile.h"
#include "units/stats/WeaponTypes.h"
#include "world/EntityPos.h"

class CEntityManager;
class CWorldMap;
class IBoundsChecking;
class ICharacterEntity;
class ISFXInterface;

// Shots of one cell; several may share it.
using ProjectileTable = std::unordered_multimap<EntityPos, std::shared_ptr<Projectile>, EntityPosHash>;

// Every shot in flight, filed by the cell it is in so that the world renderer
// can draw a cell's shots with the cell, and the struck shots whose impact
// animation still plays after their time is up. Units fire through it; the
// game screen moves everything once per unpaused tick.
//
// The world map, entity manager and the game screen's services belong to the
// game screen, which hands them in after building the manager and keeps them
// alive as long as the manager.
class CProjectileManager
{
public:
	CProjectileManager() = default;
	CProjectileManager(const CProjectileManager&) = delete;
	CProjectileManager& operator=(const CProjectileManager&) = delete;

	// ---- services the game screen hands in ------------------------------------
	void SetWorldMap(CWorldMap* pWorldMap) { m_pWorldMap = pWorldMap; }
	void SetEntityManager(CEntityManager* pEntityManager) { m_pEntityManager = pEntityManager; }
	void SetBoundsChecking(IBoundsChecking* pBoundsChecking) { m_pBoundsChecking = pBoundsChecking; }
	void SetSFXInterface(ISFXInterface* pSFXInterface) { m_pSFXInterface = pSFXInterface; }

	// ---- firing -------------------------------------------------------------------
	// The shots of one blast, from the shooter's cell to the target's (each
	// the cell a unit's body fills, one level above its block). The first
	// shot flies exactly when bExact is set; the others always scatter.
	void FireProjectile(const EntityPos& from, const EntityPos& to, uint32_t facing,
	                    EWeaponProjectileSpriteType sprite, uint32_t damage, bool bExact, uint32_t shots,
	                    const std::shared_ptr<ICharacterEntity>& spOwner);

	// ---- per tick -------------------------------------------------------------------
	// Moves and resolves every shot once. Shots fired or re-filed meanwhile
	// (a blast set off by a hit) join the table after the walk and first move
	// at the next tick. Nothing until the world map, entity manager and bounds
	// checker are set.
	void Update();
	// One tick of one shot; true when its table entry must go (it ended, its
	// impact animation is over, or it was re-filed under its new cell).
	bool MoveProjectile(const std::shared_ptr<Projectile>& spProjectile);
	// What the shot strikes in its cell: a live unit, a wall or an object.
	void ResolveHit(Projectile& projectile);

	// ---- drawing ---------------------------------------------------------------------
	// The game screen draws each cell's shots from this table and writes the
	// impact animation into the shots themselves.
	const ProjectileTable& GetProjectileTable() const { return m_mapProjectiles; }
	const std::list<std::shared_ptr<Projectile>>& GetSpentProjectiles() const { return m_lstSpent; }

private:
	enum class EMoveOutcome
	{
		eKeep,   // stays under its cell
		eRefiled, // filed again under the cell it moved into
		eEnded,  // out of time or out of the world, or its impact is over
	};

	EMoveOutcome Move(const std::shared_ptr<Projectile>& spProjectile);
	void EmitTrailParticle(const Projectile& projectile);
	// Files the shot under the cell, after the walk when one is in progress.
	void File(const EntityPos& cell, const std::shared_ptr<Projectile>& spProjectile);
	void HitUnit(Projectile& projectile, const EntityPos& below);
	void HitWall(Projectile& projectile);
	void HitObject(Projectile& projectile, const EntityPos& below);

	CWorldMap* m_pWorldMap = nullptr;
	CEntityManager* m_pEntityManager = nullptr;
	IBoundsChecking* m_pBoundsChecking = nullptr;
	ISFXInterface* m_pSFXInterface = nullptr;
	ProjectileTable m_mapProjectiles;
	std::list<std::shared_ptr<Projectile>> m_lstSpent; // struck, out of time, animation still playing

	bool m_bWalking = false; // Update is walking the table, which must not grow meanwhile
	std::list<std::pair<EntityPos, std::shared_ptr<Projectile>>> m_lstToFile;
};

// Kill experience scaled by the victim's level: a tenth more per level above
// the first, truncated.
uint32_t ScaleKillExperience(uint32_t killExperience, uint32_t victimLevel);
