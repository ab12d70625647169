#include "units/manager/EntityManager.h"

#include <algorithm>

#include "engine/KelvraLog.h"
#include "world/GridGeometry.h"
#include "world/SFXInterface.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"

namespace
{
// The brightness GetBlockBrightness never goes below: a cell at it is dark.
constexpr uint32_t kDarkBrightness = 16;
// In the dark a unit is seen only at this share of the range, unless it is
// attacking (its shots give it away).
constexpr double kDarkRangeFactor = 0.6;
// The highest level the column reveal looks up to.
constexpr uint32_t kTopRevealLevel = 23;

const char* const kEnemyCoreDetected = "Enemy control core detected!";
constexpr uint32_t kEnemyCoreMessageKind = 1;

// Units that are attacking count as lit.
bool IsHiddenByDarkness(const CWorldBlock* pBlock, uint32_t ambient, const ICharacterEntity& unit, uint32_t distance,
                        uint32_t range)
{
	if (pBlock == nullptr || GetBlockBrightness(*pBlock, ambient) > kDarkBrightness || unit.HasAttackTarget())
		return false;
	return distance > static_cast<uint32_t>(range * kDarkRangeFactor);
}
}

std::vector<VisibleEntity> CEntityManager::GetVisibleEntitiesInRange(const EntityPos& pos, uint32_t range,
                                                                     bool bPlayerSide) const
{
	return FindVisibleEntities(pos, range, bPlayerSide, nullptr);
}

std::vector<VisibleEntity> CEntityManager::GetVisibleEntitiesInView(const EntityPos& pos, uint32_t range,
                                                                    bool bPlayerSide, uint32_t facing) const
{
	return FindVisibleEntities(pos, range, bPlayerSide, &facing);
}

// On the staggered grid a unit d steps away may be d columns but 2 x d rows
// off, so the search looks at the entries inside a rectangle of that shape,
// in every partition it touches, and passes over one outside it before its
// unit is even looked at. A unit in the middle of a step is stored at its
// cell and at the cell it reserved; only the entry at its own cell counts,
// so it is seen once and where it stands, and the looker is never among the
// results. The line of sight, the dearest test, is left to the caller.
std::vector<VisibleEntity> CEntityManager::GetEntitiesInSightRange(const EntityPos& pos, uint32_t range,
                                                                   bool bPlayerSide, const uint32_t* pFacing) const
{
	std::vector<VisibleEntity> inRange;
	const uint32_t rowRadius = range > kInvalidCoordinate / 2 ? kInvalidCoordinate : range * 2;
	const uint32_t ambient = m_pWorldMap ? m_pWorldMap->GetAmbientLight() : 0;
	m_EntityContainer.ForEachEntryNear(
		pos, range, rowRadius, bPlayerSide,
		[&](const EntityPos& stored, const std::shared_ptr<ICharacterEntity>& spEntity)
		{
			// Nothing outside the manager fills the container, so an empty
			// entry is our own fault: it is logged and passed over rather
			// than ending the game.
			if (!spEntity)
			{
				CKelvraLog::GetInstance()->Error("Entity object in partition is invalid!");
				return;
			}
			const uint32_t columns = stored.x > pos.x ? stored.x - pos.x : pos.x - stored.x;
			const uint32_t rows = stored.y > pos.y ? stored.y - pos.y : pos.y - stored.y;
			if (columns > range || rows > rowRadius)
				return;
			if (stored == pos || stored != spEntity->GetPosition() || spEntity->IsDead() ||
			    spEntity->IsPlayerControlled() != bPlayerSide)
				return;
			const GridDistance distance = GetGridDistance(stored, pos, false);
			if (pFacing != nullptr && !IsDirectionInFieldOfView(distance.m_uiDirection, *pFacing))
				return;
			if (distance.m_uiDistance > range ||
			    IsHiddenByDarkness(GetBlock(stored), ambient, *spEntity, distance.m_uiDistance, range))
				return;
			inRange.push_back(VisibleEntity{spEntity, distance.m_uiDistance});
		});
	return inRange;
}

bool CEntityManager::CanSeeUnitAt(const EntityPos& from, const EntityPos& to) const
{
	return m_pSFXInterface != nullptr && m_pSFXInterface->HasLineOfSight(from, to, true, 0, 0, 0, 0, true, true);
}

std::vector<VisibleEntity> CEntityManager::FindVisibleEntities(const EntityPos& pos, uint32_t range, bool bPlayerSide,
                                                               const uint32_t* pFacing) const
{
	std::vector<VisibleEntity> visible = GetEntitiesInSightRange(pos, range, bPlayerSide, pFacing);
	const auto unseen = [&](const VisibleEntity& entry) { return !CanSeeUnitAt(pos, entry.spEntity->GetPosition()); };
	visible.erase(std::remove_if(visible.begin(), visible.end(), unseen), visible.end());
	return visible;
}

void CEntityManager::RevealVisibleArea(const EntityPos& pos, uint32_t facing, uint32_t reach)
{
	if (m_pWorldMap == nullptr)
		return;
	m_pWorldMap->RevealBlock(pos);
	if (const CWorldBlock* pBlock = m_pWorldMap->GetBlock(pos); pBlock && pBlock->GetSprite() == eSpriteLift)
		RevealLinkedLifts(pos);

	if (m_pSFXInterface == nullptr)
		return;
	// A cell whose reveal would find everything revealed already needs no
	// line of sight: most of what a unit looks at it has seen before.
	for (const EntityPos& cell : GetPositionsInViewWedge(pos, facing, reach, m_pWorldMap->GetExtent()))
		if (WouldRevealAnything(cell) && m_pSFXInterface->HasLineOfSight(pos, cell, false, 0, 0, 0, 0, false, true))
			RevealCell(cell);
}

void CEntityManager::RevealCell(const EntityPos& cell)
{
	const CWorldBlock* pBlock = m_pWorldMap->GetBlock(cell);
	if (pBlock == nullptr)
		return;
	RevealAndReportCore(cell);
	RevealColumn(cell);
	if (pBlock->GetSprite() == eSpriteLift)
		RevealLinkedLifts(cell);
}

void CEntityManager::RevealAndReportCore(const EntityPos& cell)
{
	if (!m_pWorldMap->RevealBlock(cell))
		return;
	const CWorldBlock* pBlock = m_pWorldMap->GetBlock(cell);
	if (pBlock->GetType() == eBlockEnemyControlCore && m_pSFXInterface != nullptr)
		m_pSFXInterface->AddEventMessageAt(kEnemyCoreDetected, cell, kEnemyCoreMessageKind);
}

void CEntityManager::RevealLinkedLifts(const EntityPos& pos)
{
	const auto revealLift = [this](const EntityPos& lift)
	{
		const CWorldBlock* pBlock = m_pWorldMap->GetBlock(lift);
		if (pBlock && pBlock->GetSprite() == eSpriteLift && pBlock->IsHidden())
			m_pWorldMap->RevealBlock(lift);
	};
	revealLift(EntityPos(pos.x, pos.y, pos.z + 2));
	if (pos.z >= 2)
		revealLift(EntityPos(pos.x, pos.y, pos.z - 2));
}

// Whether the four diagonal neighbours of the column on a level let the eye
// through: blocked when all four are solid and opaque, open otherwise; false
// in bExist when one of them lies outside the world. At the top row and the
// left column the column's own cell stands in for a missing neighbour.
bool CEntityManager::IsColumnOpenAt(const EntityPos& column, uint32_t level, bool& bExist) const
{
	constexpr GridStepFunction kDiagonals[] = {StepUpLeft, StepUpRight, StepDownLeft, StepDownRight};
	bExist = true;
	bool bOpen = false;
	for (GridStepFunction pStep : kDiagonals)
	{
		EntityPos neighbour(column.x, column.y, level);
		pStep(neighbour);
		const CWorldBlock* pBlock = m_pWorldMap->GetBlock(neighbour);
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

// Looks down and up the column through the openings around it, one level
// further each round, until solid rock closes both ways.
void CEntityManager::RevealColumn(const EntityPos& cell)
{
	WalkColumn(cell, [this](const EntityPos& pos) { RevealAndReportCore(pos); });
}

bool CEntityManager::FindHighestHidden(const EntityPos& column, uint32_t from, uint32_t& level) const
{
	for (uint32_t z = kTopRevealLevel; z >= from && z != kInvalidCoordinate; --z)
	{
		const CWorldBlock* pBlock = m_pWorldMap->GetBlockAt(z, column.x, column.y);
		if (pBlock != nullptr && pBlock->IsHidden())
		{
			level = z;
			return true;
		}
	}
	return false;
}

// Reveals are the walk's only effect, and they do not change where the eye
// gets through, so the walk upward stops at the highest block that is still
// hidden: above it every reveal would find the block revealed already.
bool CEntityManager::WalkColumn(const EntityPos& cell, const std::function<void(const EntityPos&)>& reveal) const
{
	bool bRevealed = false;
	// A hidden block the walk reaches: revealed, or in a dry walk the answer.
	const auto reach = [&](const EntityPos& pos)
	{
		const CWorldBlock* pBlock = m_pWorldMap->GetBlock(pos);
		if (pBlock == nullptr || !pBlock->IsHidden())
			return false;
		bRevealed = true;
		if (!reveal)
			return true;
		reveal(pos);
		return false;
	};
	uint32_t highestHidden = 0;
	bool bDownOpen = cell.z >= 2;
	bool bUpOpen = cell.z < kTopRevealLevel && FindHighestHidden(cell, cell.z + 1, highestHidden);
	for (uint32_t k = 1; bDownOpen || bUpOpen; ++k)
	{
		if (bDownOpen)
		{
			bool bExist = false;
			const bool bOpen = IsColumnOpenAt(cell, cell.z + 1 - k, bExist);
			if (bExist && !bOpen)
				bDownOpen = false;
			else if (bExist && reach(EntityPos(cell.x, cell.y, cell.z - k)))
				return true;
			if (k + 1 >= cell.z)
				bDownOpen = false;
		}
		if (bUpOpen)
		{
			bool bExist = false;
			const bool bOpen = IsColumnOpenAt(cell, cell.z + k, bExist);
			if (bExist && !bOpen)
				bUpOpen = false;
			else if (bExist && reach(EntityPos(cell.x, cell.y, cell.z + k)))
				return true;
			if (cell.z + k + 1 > kTopRevealLevel || cell.z + k >= highestHidden)
				bUpOpen = false;
		}
	}
	return bRevealed;
}

bool CEntityManager::WouldRevealAnything(const EntityPos& cell) const
{
	const CWorldBlock* pBlock = m_pWorldMap->GetBlock(cell);
	if (pBlock == nullptr)
		return false;
	if (pBlock->IsHidden())
		return true;
	if (pBlock->GetSprite() == eSpriteLift)
	{
		const auto hiddenLift = [this](const EntityPos& lift)
		{
			const CWorldBlock* pLift = m_pWorldMap->GetBlock(lift);
			return pLift && pLift->GetSprite() == eSpriteLift && pLift->IsHidden();
		};
		if (hiddenLift(EntityPos(cell.x, cell.y, cell.z + 2)) ||
		    (cell.z >= 2 && hiddenLift(EntityPos(cell.x, cell.y, cell.z - 2))))
			return true;
	}
	return WalkColumn(cell, std::function<void(const EntityPos&)>());
}

uint32_t CEntityManager::GetIsoDirection(const EntityPos& pos) const
{
	if (m_pGameLogic == nullptr)
	{
		CKelvraLog::GetInstance()->Error("GetIsoDirection called but m_pGameLogic was invalid!");
		return 0;
	}
	return GetGridDistance(m_pGameLogic->GetLandingPosition(), pos, false).m_uiDirection;
}

uint32_t CEntityManager::GetWorldAmbientLightingLevel() const
{
	if (m_pWorldMap == nullptr)
	{
		CKelvraLog::GetInstance()->Error("GetWorldAmbientLightingLevel called but m_pWorldMap was invalid!");
		return 0;
	}
	return m_pWorldMap->GetAmbientLight();
}
