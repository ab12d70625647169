#include "units/projectiles/ProjectileManager.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "units/BoundsChecking.h"
#include "units/projectiles/ProjectileVector.h"
#include "world/GridGeometry.h"
#include "world/SFXInterface.h"
#include "world/WorldMap.h"

namespace
{
constexpr double kSpeed = 16.0; // pixels per tick
constexpr double kHalfColumn = 32.0;
constexpr double kHalfRow = 16.0;
constexpr double kHalfLevel = 20.0;

struct MuzzleOffset
{
	int32_t x;
	int32_t y;
};

// Where the bolt leaves the shooter's image, by facing.
MuzzleOffset GetMuzzleOffset(uint32_t facing)
{
	static constexpr MuzzleOffset kOffsets[kGridDirectionCount] = {
		{0, -8}, {0, 8}, {16, 0}, {-16, 0}, {-16, -8}, {16, -8}, {-16, 8}, {16, 8},
	};
	return facing < kGridDirectionCount ? kOffsets[facing] : MuzzleOffset{0, 0};
}

// Drawing rotation from the screen deltas, 0 pointing up the screen.
double GetProjectileAngle(int32_t dx, int32_t dy)
{
	if (dx == 0)
		return dy < 0 ? 0.0 : 3.14159;
	if (dy == 0)
		return dx < 0 ? 4.712385 : 1.570795;
	return 1.570795 - std::atan2(-static_cast<double>(dy), static_cast<double>(dx));
}

struct TrailColour
{
	uint32_t red;
	uint32_t green;
	uint32_t blue;
};

TrailColour GetTrailColour(EWeaponProjectileSpriteType sprite)
{
	switch (sprite)
	{
	case eProjectileSpriteHuman:
	case eProjectileSpriteHumanHeavy:
	case eProjectileSpriteHumanAutoCannon:
	case eProjectileSpriteHumanBlasterSniper: return {157, 198, 241};
	case eProjectileSpriteLancer:
	case eProjectileSpriteHeavyLancer:
	case eProjectileSpriteAlienLancerSniper: return {246, 227, 124};
	default: return {255, 185, 185};
	}
}

// A trail particle drifts at a random fraction (12 to 50 hundredths) of a
// positive velocity component, not at all along a negative one.
double GetTrailDrift(double velocity)
{
	if (!(velocity > 0.0))
		return 0.0;
	const int32_t lo = static_cast<int32_t>(std::trunc(12.0 * velocity));
	const int32_t hi = static_cast<int32_t>(std::trunc(50.0 * velocity));
	if (hi == 0)
		return 0.0;
	return (Rand() % (hi - lo + 1) + lo) / 100.0;
}

// Moves the cell by whole cells once the offset has left the cell's span,
// -half up to but not including +half. The span is half-open so that a shot
// resting on a border belongs to one cell instead of flipping between two,
// and the tile pixel looked up from it stays inside the tile. cellsPerStep is
// 1 for columns, 2 for rows (rows two apart are vertically adjacent) and -1
// for levels (a positive z offset is down).
void Recentre(double& offset, double half, uint32_t& coordinate, int32_t cellsPerStep)
{
	if (offset >= -half && offset < half)
		return;
	const int64_t n = static_cast<int64_t>(std::trunc(offset / half));
	// Unsigned wrapping takes a cell below 0 far outside the grid.
	coordinate = static_cast<uint32_t>(static_cast<int64_t>(coordinate) + n * cellsPerStep);
	offset -= 2.0 * half * static_cast<double>(n);
}

uint32_t ClampPixel(double pixel, uint32_t limit)
{
	if (!(pixel > 0.0))
		return 0;
	const double truncated = std::trunc(pixel);
	return truncated >= limit ? limit - 1 : static_cast<uint32_t>(truncated);
}
}

uint32_t ScaleKillExperience(uint32_t killExperience, uint32_t victimLevel)
{
	// x (1 + (level - 1) / 10), exactly, in whole numbers.
	const int64_t tenths = 9 + static_cast<int64_t>(victimLevel);
	const int64_t scaled = static_cast<int64_t>(killExperience) * tenths / 10;
	return scaled > 0 ? static_cast<uint32_t>(std::min<int64_t>(scaled, UINT32_MAX)) : 0;
}

// ---- firing -------------------------------------------------------------------

void CProjectileManager::FireProjectile(const EntityPos& from, const EntityPos& to, uint32_t facing,
                                        EWeaponProjectileSpriteType sprite, uint32_t damage, bool bExact,
                                        uint32_t shots, const std::shared_ptr<ICharacterEntity>& spOwner)
{
	const MuzzleOffset muzzle = GetMuzzleOffset(facing);
	const uint32_t count = std::max<uint32_t>(shots, 1);
	for (uint32_t shot = 0; shot < count; ++shot)
	{
		const ProjectileVector vector =
			CalculateProjectileVector(from, to, muzzle.x, muzzle.y, 0, 0, shot == 0 && bExact);
		auto spProjectile = std::make_shared<Projectile>();
		spProjectile->m_Position = from;
		spProjectile->m_StartPosition = from;
		spProjectile->m_uDamage = damage;
		spProjectile->m_dOffsetX = muzzle.x;
		spProjectile->m_dOffsetY = muzzle.y;
		spProjectile->m_dOffsetZ = 0.0;
		spProjectile->m_dVelocityX = vector.dUnitX * kSpeed;
		spProjectile->m_dVelocityY = vector.dUnitY * kSpeed;
		spProjectile->m_dVelocityZ = vector.dUnitZ * kSpeed;
		spProjectile->m_dAngle = GetProjectileAngle(vector.iDeltaX, vector.iDeltaY);
		spProjectile->m_eSpriteType = sprite;
		spProjectile->m_spOwner = spOwner;
		File(from, spProjectile);
	}
}

void CProjectileManager::File(const EntityPos& cell, const std::shared_ptr<Projectile>& spProjectile)
{
	// Inserting may rehash the table, which would lose the walk's place.
	if (m_bWalking)
		m_lstToFile.emplace_back(cell, spProjectile);
	else
		m_mapProjectiles.emplace(cell, spProjectile);
}

// ---- per tick -------------------------------------------------------------------

void CProjectileManager::Update()
{
	if (m_pWorldMap == nullptr || m_pEntityManager == nullptr || m_pBoundsChecking == nullptr)
		return;

	m_bWalking = true;
	for (auto it = m_mapProjectiles.begin(); it != m_mapProjectiles.end();)
	{
		const std::shared_ptr<Projectile> spProjectile = it->second;
		const EMoveOutcome outcome = Move(spProjectile);
		if (outcome == EMoveOutcome::eKeep)
		{
			++it;
			continue;
		}
		// The impact animation calls the shot back when it ends.
		if (outcome == EMoveOutcome::eEnded && spProjectile->m_bHit && spProjectile->m_uImpactAnimation != 0 &&
		    !spProjectile->m_bImpactFinished)
			m_lstSpent.push_back(spProjectile);
		it = m_mapProjectiles.erase(it);
	}
	m_bWalking = false;

	for (auto& [cell, spProjectile] : m_lstToFile)
		m_mapProjectiles.emplace(cell, std::move(spProjectile));
	m_lstToFile.clear();

	m_lstSpent.remove_if([](const std::shared_ptr<Projectile>& sp) { return sp->m_bHit && sp->m_bImpactFinished; });
}

bool CProjectileManager::MoveProjectile(const std::shared_ptr<Projectile>& spProjectile)
{
	return Move(spProjectile) != EMoveOutcome::eKeep;
}

CProjectileManager::EMoveOutcome CProjectileManager::Move(const std::shared_ptr<Projectile>& spProjectile)
{
	Projectile& projectile = *spProjectile;
	if (projectile.m_uTicksLeft == 0)
		return EMoveOutcome::eEnded;
	--projectile.m_uTicksLeft;

	if (Rand() % 3 == 0)
		EmitTrailParticle(projectile);

	projectile.m_dOffsetX += projectile.m_dVelocityX;
	projectile.m_dOffsetY += projectile.m_dVelocityY;
	projectile.m_dOffsetZ += projectile.m_dVelocityZ;

	const EntityPos oldCell = projectile.m_Position;
	EntityPos& cell = projectile.m_Position;
	Recentre(projectile.m_dOffsetX, kHalfColumn, cell.x, 1);
	Recentre(projectile.m_dOffsetY, kHalfRow, cell.y, 2);
	Recentre(projectile.m_dOffsetZ, kHalfLevel, cell.z, -1);

	// The corners of the tile's box outside its diamond belong to the
	// diagonal neighbours.
	bool bLeftWorld = false;
	const uint32_t region = m_pBoundsChecking == nullptr
		? 0
		: m_pBoundsChecking->GetMouseMapRegion(ClampPixel(projectile.m_dOffsetX + kHalfColumn, 64),
		                                       ClampPixel(projectile.m_dOffsetY + kHalfRow, 32));
	switch (region)
	{
	case 1:
		bLeftWorld = cell.y == 0 || !StepUpLeft(cell);
		projectile.m_dOffsetX += kHalfColumn;
		projectile.m_dOffsetY += kHalfRow;
		break;
	case 2:
		bLeftWorld = cell.y == 0 || !StepUpRight(cell);
		projectile.m_dOffsetX -= kHalfColumn;
		projectile.m_dOffsetY += kHalfRow;
		break;
	case 3:
		bLeftWorld = !StepDownLeft(cell);
		projectile.m_dOffsetX += kHalfColumn;
		projectile.m_dOffsetY -= kHalfRow;
		break;
	case 4:
		bLeftWorld = !StepDownRight(cell);
		projectile.m_dOffsetX -= kHalfColumn;
		projectile.m_dOffsetY -= kHalfRow;
		break;
	default: break;
	}

	if (bLeftWorld || m_pWorldMap == nullptr ||
	    !m_pWorldMap->IsInside(cell.z, cell.x, cell.y))
		return EMoveOutcome::eEnded;

	ResolveHit(projectile);

	if (cell != oldCell)
	{
		File(cell, spProjectile);
		return EMoveOutcome::eRefiled;
	}
	return projectile.m_bImpactFinished ? EMoveOutcome::eEnded : EMoveOutcome::eKeep;
}

void CProjectileManager::EmitTrailParticle(const Projectile& projectile)
{
	const double driftX = GetTrailDrift(projectile.m_dVelocityX);
	const double driftY = GetTrailDrift(projectile.m_dVelocityY);
	double driftZ = GetTrailDrift(projectile.m_dVelocityZ);
	if (driftZ == 0.0)
		driftZ = 0.5;
	if (m_pSFXInterface == nullptr)
		return;
	const TrailColour colour = GetTrailColour(projectile.m_eSpriteType);
	m_pSFXInterface->CreateParticle(projectile.m_Position, projectile.m_dOffsetX, projectile.m_dOffsetY,
	                                projectile.m_dOffsetZ, driftX, driftY, driftZ, colour.red, colour.green,
	                                colour.blue);
}
