// Explosions: the shake, the sound, and the blast on every cell in reach that
// the centre can see. Chain reactions run through the rules object, which
// queues each explosive that a blast sets off and sets it off later.
#include <cmath>

#include "platform/Random.h"
#include "view/resources/GameResources.h"
#include "view/IsometricView.h"
#include "world/WorldSprites.h"

namespace
{
uint32_t Draw()
{
	return static_cast<uint32_t>(Rand());
}

// A roll of 1 to 10 that succeeds at most `chance` times in ten.
bool Roll(uint32_t chance)
{
	return Draw() % 10 + 1 <= chance;
}

bool SetsOffAsExplosive(EWorldSprites sprite)
{
	return IsExplosiveSprite(sprite) || sprite == eSpriteTimedExplosive || sprite == eSpriteProximityExplosive;
}
}

void CIsometricView::AppendExplosionCells(const EntityPos& centre, uint32_t radius,
                                          std::vector<std::pair<EntityPos, uint32_t>>& out) const
{
	// The area of a radius is the area of the radius below it followed by
	// its outermost ring, so the ring of each cell is where it first shows.
	// A level always has at least its centre.
	std::vector<EntityPos> area;
	size_t previous = 0;
	const uint32_t rings = radius == 0 ? 1 : radius;
	for (uint32_t ring = 1; ring <= rings; ++ring)
	{
		area.clear();
		CGameLogic::GetAreaPositions(centre, ring, m_WorldMap.GetExtent(), area);
		for (size_t i = previous; i < area.size(); ++i)
			out.emplace_back(area[i], ring);
		previous = area.size();
	}
}

void CIsometricView::SetScreenShakeForExplosion(const EntityPos& centre)
{
	const uint32_t cx = m_uiViewColumn + m_uiVisibleColumns / 2;
	const uint32_t cy = m_uiViewRow + m_uiVisibleRows / 2;
	const double dx = std::fabs(static_cast<double>(centre.x) - cx);
	const double dy = std::fabs(static_cast<double>(centre.y) - cy);
	const double v = dx + 0.5 * dy;
	const int64_t sx = static_cast<int64_t>(cx) * 64 + ((cy & 1) != 0 ? 32 : 0);
	const int64_t sy = static_cast<int64_t>(cy) * 16;
	const int64_t px = static_cast<int64_t>(centre.x) * 64 + ((centre.y & 1) != 0 ? 32 : 0);
	const int64_t py = static_cast<int64_t>(centre.y) * 16;
	const bool bEvenCentre = (cy & 1) == 0;
	double d = 0.0;
	if (px >= sx || py == sy)
		d = bEvenCentre ? std::ceil(v) : std::floor(v);
	else
		d = bEvenCentre ? std::floor(v) : std::ceil(v);
	const double halfView = 0.5 * m_uiVisibleColumns;
	const double k = halfView > 0.0 ? std::ceil(d / halfView) : 0.0;
	if (k <= 2.0)
		m_iScreenShake = 20;
	else if (k <= 5.0)
		m_iScreenShake = 15;
	else
		m_iScreenShake = 10;
}

void CIsometricView::CreateExplosion(const EntityPos& pos, uint32_t power)
{
	if (!CheckMainThread("CreateExplosion"))
		return;
	SetScreenShakeForExplosion(pos);
	PlaySampleAtPosition(GetResources().m_uiSoundExplosion, pos);

	const uint32_t radius = static_cast<uint32_t>(std::ceil(power / 5.0 * 0.5));
	std::vector<std::pair<EntityPos, uint32_t>> cells;
	AppendExplosionCells(pos, radius, cells);
	const uint32_t smaller = radius > 0 ? radius - 1 : 0;
	AppendExplosionCells(EntityPos(pos.x, pos.y, pos.z + 1), smaller, cells);
	AppendExplosionCells(EntityPos(pos.x, pos.y, pos.z - 1), smaller, cells);

	// Both ends one level down: the test then looks at the cells themselves,
	// and any block between the centre and a cell shields it.
	const EntityPos from(pos.x, pos.y, pos.z - 1);
	for (const auto& [cell, ring] : cells)
	{
		if (!HasLineOfSight(from, EntityPos(cell.x, cell.y, cell.z - 1), false, 0, 0, 0, 0, true, false))
			continue;
		uint32_t damage = static_cast<uint32_t>(power / std::sqrt(static_cast<double>(ring)));
		if (Draw() % 3 == 0)
			damage *= 2;
		ApplyExplosionAtPosition(cell, damage, ring == radius, cell == pos);
		m_Particles.CreateExplosionParticles(cell);
	}
}

void CIsometricView::ApplyExplosionAtPosition(const EntityPos& pos, uint32_t damage, bool bIsEdge, bool bIsCentre)
{
	if (!CheckMainThread("ApplyExplosionAtPosition"))
		return;
	CWorldBlock* pBlock = m_WorldMap.GetBlock(pos);
	if (pBlock == nullptr)
		return;

	if (!pBlock->IsEmpty())
	{
		if (pBlock->GetType() == eBlockUnbreakableStone || pBlock->IsWater())
			return;
		const EWorldSprites sprite = pBlock->GetSprite();
		m_WorldMap.DamageBlock(pBlock, damage, pos);
		if (pBlock->IsEmpty() && IsExplosiveSprite(sprite))
			m_GameLogic.OnExplosiveDestroyed(pos, GetSpriteExplosionStrength(sprite));
		return;
	}

	// The open space in which a unit stands: the unit on the block below.
	const EntityPos below(pos.x, pos.y, pos.z - 1);
	if (ICharacterEntity* pUnit = m_EntityManager.GetEntityPointer(below); pUnit != nullptr && !pUnit->IsDead())
	{
		const uint32_t defence = pUnit->GetStats().m_uiLevelDefense;
		// A defence above 100 percent absorbs the whole blast, no more.
		const uint32_t absorbed = defence >= 100 ? damage : static_cast<uint32_t>(uint64_t(damage) * defence / 100);
		pUnit->TakeHit(damage - absorbed, false);
	}
	CWorldBlock* pBelow = m_WorldMap.GetBlock(below);
	if (pBelow == nullptr)
		return;

	const EWorldSprites sprite = pBelow->GetSprite();
	if (sprite != eSpriteNone && !bIsCentre && Roll(8))
	{
		// A wreck is blown apart only half the time.
		const bool bHit = !IsDestroyedSprite(sprite) || Roll(5);
		if (bHit)
		{
			if (SetsOffAsExplosive(sprite))
				m_GameLogic.OnExplosiveDestroyed(below, GetSpriteExplosionStrength(sprite));
			else
				m_WorldMap.DeregisterSpecialBlock(pBelow, below, true);
		}
	}

	const GameResources& resources = GetResources();
	const uint32_t animation =
	    bIsEdge ? resources.m_uiSpriteEffectExplosionShortAnim : resources.m_uiSpriteEffectExplosionAnim;
	const uint32_t handle = StartAnimation(animation, m_WorldMap.GetBlockAnimationObserver());
	if (handle != 0)
		m_WorldMap.SetBlockAnimation(below, handle);
}
