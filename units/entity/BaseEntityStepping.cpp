/*
 * Carries a unit from cell to cell, by animated steps, lifts, transporters and falls. A step
 * starts in CalculateEntityMovementInfo, which tests the next cell, reserves it and sets a
 * velocity; UpdateMovement then shifts the draw offset each tick, and StepIntoNextPosition changes
 * the cell halfway, when the offset crosses the border. Until then the unit is registered in two
 * cells, its own and the reserved one, and m_spReservedPosition records the second. Code that ends
 * a step early must release that cell and reset the step state. Lifts, transporters and falls
 * reserve as well, but move at once without animation.
 */
#include "units/entity/BaseEntity.h"

#include <algorithm>
#include <cmath>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "units/BoundsChecking.h"
#include "units/manager/EntityEffects.h"
#include "units/manager/EntityManager.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"

namespace
{
// The screen-pixel vector of half a step in each direction; a step moves the
// draw offset twice as far, one full cell.
constexpr int32_t kStepPixelsX[kGridDirectionCount] = {0, 0, 32, -32, -16, 16, -16, 16};
// Both tables are indexed by grid direction and must keep the same order. Twice an entry is the
// distance between cell centres: 64 pixels sideways, 32 up or down, 32 by 16 on a diagonal.
constexpr int32_t kStepPixelsY[kGridDirectionCount] = {-16, 16, 0, 0, -8, -8, 8, 8};

constexpr uint32_t kStepEnergy = 5;
constexpr uint32_t kMaxSnapshotCount = 30;

// Units think once every three ticks when time allows; a step's velocity is
// laid out for that rate.
constexpr double kTicksPerThink = 3.0;

std::string PositionText(const EntityPos& pos)
{
	return FormatString("%u,%u,%u", pos.x, pos.y, pos.z);
}
}

// ---- per tick ------------------------------------------------------------------

void CBaseEntity::UpdateMovement()
{
	// Runs before the death test, so texts above a dead unit are still updated.
	UpdateFloatingText(m_lstFloatingTexts);
	m_bFiring = false;

	// Death clears a unit's step and tasks; a corpse that still held them
	// (killed outright) lets them go here, so it lies in one cell only.
	if (IsDead())
	{
		if (m_spReservedPosition || IsStepAnimating())
			ReleaseReservedPosition();
		m_lstTasks.clear();
		return;
	}

	// A running step has the tick to itself; turns and the target search below wait until it is
	// over.
	if (IsStepAnimating())
	{
		StepIntoNextPosition();
		return;
	}
	if (m_lstTasks.empty())
		return;

	const EEntityAction action = m_lstTasks.front().action;
	if (action == eActionTurnLeft || action == eActionTurnRight)
	{
		if (action == eActionTurnLeft)
			TurnLeft();
		else
			TurnRight();
		ConsumeEnergy(kStepEnergy);
		m_lstTasks.pop_front();
	}
	// With orders kept, a player unit picks no target here and merely announces moving enemies it
	// sees.
	if (IsPlayerControlled())
		FindTarget(true, true);
}

// ---- steps -----------------------------------------------------------------------

uint32_t CBaseEntity::GetStepDuration(uint32_t direction) const
{
	// Ten think steps at speed 0, one fewer for every 10 points. A speed of 80
	// or more (90 and above come only from edited files) takes the shortest
	// step of 2, so that a step always has at least one think of delay to
	// run its animation over.
	const uint32_t speed = m_Stats.m_uiLevelSpeed < 100 ? m_Stats.m_uiLevelSpeed : 100;
	// Adding 9 rounds the division up: speed 75 gives 34 / 10 = 3, while speed 90 gives 19 / 10 =
	// 1, which is raised to 2. The cap at 100 keeps the unsigned subtraction from wrapping.
	uint32_t base = (100 - speed + 9) / 10;
	if (base < 2)
		base = 2;
	// Whole-number division swallows small increases: 10 becomes 12 and 4 becomes 5, but 3 and 2
	// stay as they are.
	if (IsLowEnergy())
		base = base * 5 / 4;
	// Sideways steps cover twice the pixels of vertical ones, yet take half as long again: 10
	// becomes 15. The diagonal factor below turns 10 into 11 and leaves anything under 8
	// unchanged.
	if (direction == eGridDirectionRight || direction == eGridDirectionLeft)
		return base * 3 / 2;
	if (direction >= eGridDirectionUpLeft && direction < kGridDirectionCount)
		return base * 9 / 8;
	return base;
}

// eTaskInProgress has two meanings here: the step has begun, or a friend still occupies the cell
// and nothing was changed. IsStepAnimating tells them apart, since a velocity is set only in the
// first case.
ETaskResult CBaseEntity::CalculateEntityMovementInfo(uint32_t direction, bool bUp, bool bDown)
{
	if (!m_pEntityManager)
		return eTaskFailed;
	EntityPos next = *m_spPosition;
	if (!StepInDirection(next, direction))
		return eTaskFailed;
	if (bUp)
		++next.z;
	if (bDown)
	{
		if (next.z == 0)
			return eTaskFailed;
		--next.z;
	}
	if (next == *m_spPosition)
		CKelvraLog::GetInstance()->CriticalError(
			"CalculateEntityMovementInfo attempted to route to position already inhabited by the entity");

	// The target is the block to stand on, so it must be solid and dry, and the block above it
	// must exist and be empty to leave room for the unit.
	const CWorldBlock* pGround = m_pEntityManager->GetBlock(next);
	if (!pGround || pGround->IsEmpty() || pGround->IsWater() || HasBlockingSprite(*pGround))
		return eTaskFailed;
	const CWorldBlock* pAbove = m_pEntityManager->GetBlockAt(next.x, next.y, next.z + 1);
	if (!pAbove || !pAbove->IsEmpty())
		return eTaskFailed;

	// Reserving comes after the other tests because it changes the manager's state; a later
	// failure would leave the cell held.
	const auto [bReserved, result] = ReservePosition(next);
	if (!bReserved)
		return result;

	SetActionDelay(GetStepDuration(direction) - 1);
	m_bStepUp = bUp;
	m_bStepDown = bDown;
	const uint32_t delay = m_uActionDelay > 0 ? m_uActionDelay : 1;
	// Half a cell takes half the step's ticks. A delay of 4 gives 4 * 3 * 0.5 = 6, so a step up
	// moves -16 / 6, about -2.67 pixels a tick, and covers 32 pixels in 12 ticks.
	const double ticksPerHalfCell = delay * kTicksPerThink * 0.5;
	m_dStepVelocityX = kStepPixelsX[direction] / ticksPerHalfCell;
	m_dStepVelocityY = kStepPixelsY[direction] / ticksPerHalfCell;
	return eTaskInProgress;
}

void CBaseEntity::StepIntoNextPosition()
{
	m_dDrawOffsetX += m_dStepVelocityX;
	m_dDrawOffsetY += m_dStepVelocityY;

	if (m_uActionDelay == 0)
	{
		// The step's time is over.
		EntityTask step;
		if (!m_lstTasks.empty() && m_lstTasks.front().action == eActionMove)
		{
			step = m_lstTasks.front();
			m_lstTasks.pop_front();
		}
		// The cell was already changed halfway, so clearing the offset puts the unit exactly on
		// its centre and drops any rounding remainder.
		ResetStepState();
		// A step cut short before the unit crossed into its reserved cell
		// leaves no reservation behind.
		ReleaseReservedCell();
		auto continuesRun = [this, &step]()
		{
			if (m_lstTasks.empty())
				return false;
			const EntityTask& next = m_lstTasks.front();
			return step.action == eActionMove && next.action == step.action && next.direction == step.direction &&
			       next.moveUp == step.moveUp && next.moveDown == step.moveDown;
		};
		if (!continuesRun())
			return;
		// A straight run of equal steps goes on without waiting for a think.
		if (IsPlayerControlled())
		{
			FindTarget(true, true);
			// Asked again after the search, so the run goes on only if the queue still starts with
			// an equal step.
			if (!continuesRun())
				return;
		}
		const ETaskResult result = CalculateEntityMovementInfo(step.direction, step.moveUp, step.moveDown);
		if (result == eTaskFailed || result == eTaskBlocked)
			return;
	}

	EntityPos entered = *m_spPosition;
	if (m_dDrawOffsetX <= -32.0 || m_dDrawOffsetX >= 32.0)
	{
		// Half a cell to the right, 32 * 0.03125 = 1, so x grows by one and the offset becomes 32
		// - 64 = -32: the same screen point, measured from the new cell. A negative count wraps in
		// the unsigned cast, and the addition then subtracts it. Rows are 16 pixels apart, hence
		// two rows per 32 pixels in the y branch.
		const int32_t cells = static_cast<int32_t>(std::trunc(m_dDrawOffsetX * 0.03125));
		entered.x += static_cast<uint32_t>(cells);
		m_dDrawOffsetX -= 64.0 * cells;
	}
	if (m_dDrawOffsetY <= -16.0 || m_dDrawOffsetY >= 16.0)
	{
		const int32_t cells = static_cast<int32_t>(std::trunc(m_dDrawOffsetY * 0.0625));
		entered.y += static_cast<uint32_t>(2 * cells);
		m_dDrawOffsetY -= 32.0 * cells;
	}

	IBoundsChecking* pBounds = m_pEntityManager ? m_pEntityManager->GetBoundsChecking() : nullptr;
	if (!pBounds)
		CKelvraLog::GetInstance()->CriticalError("Bounds checking interface invalid in entity manager!");
	// A straight step that has just crossed into the next cell sits on a
	// corner of that cell's diamond, which the tile guide counts as outside:
	// corners are read one pixel in, so the unit stays in the cell it entered.
	const int32_t pixelX = std::clamp(static_cast<int32_t>(m_dDrawOffsetX) + 32, 1, 62);
	// Offset 0,0 reads pixel 32,16, the middle of the 64 by 32 tile. Right after a step to the
	// right has crossed, -32 + 32 = 0 is raised to 1.
	const int32_t pixelY = std::clamp(static_cast<int32_t>(m_dDrawOffsetY) + 16, 1, 30);
	bool bDiagonal = true;
	switch (pBounds->GetMouseMapRegion(static_cast<uint32_t>(pixelX), static_cast<uint32_t>(pixelY)))
	{
	case 1:
		// Regions 1 to 4 are the tile's corners outside the diamond, each belonging to a diagonal
		// neighbour. The offset is rebased so the picture does not jump: at 17,9 a step down right
		// continues from -15,-7.
		StepUpLeft(entered);
		m_dDrawOffsetX += 32.0;
		m_dDrawOffsetY += 16.0;
		break;
	case 2:
		StepUpRight(entered);
		m_dDrawOffsetX -= 32.0;
		m_dDrawOffsetY += 16.0;
		break;
	case 3:
		StepDownLeft(entered);
		m_dDrawOffsetX += 32.0;
		m_dDrawOffsetY -= 16.0;
		break;
	case 4:
		StepDownRight(entered);
		m_dDrawOffsetX -= 32.0;
		m_dDrawOffsetY -= 16.0;
		break;
	default:
		bDiagonal = false;
		break;
	}
	// The reserved cell already includes the level change, so a diagonal crossing must apply it
	// before the comparison below.
	if (bDiagonal)
	{
		if (m_bStepUp)
			++entered.z;
		if (m_bStepDown && entered.z > 0)
			--entered.z;
	}

	// Ticks without a crossing end here, so energy is charged once per step.
	if (entered == *m_spPosition)
		return;
	if (!m_spReservedPosition || *m_spReservedPosition != entered)
	{
		WarnUnreservedMove(entered, "wants to move into! ");
		return;
	}
	if (!MoveIntoReservedCell(entered, false))
		return;
	if (*m_spPosition == m_MoveTarget)
		m_MoveTarget = EntityPos();
	ConsumeEnergy(kStepEnergy);
}

// ---- reservations ----------------------------------------------------------------

std::pair<bool, ETaskResult> CBaseEntity::ReservePosition(const EntityPos& target)
{
	if (!m_pEntityManager)
		return {false, eTaskFailed};
	std::shared_ptr<ICharacterEntity> spOccupant;
	if (m_pEntityManager->GetEntity(target, spOccupant) && !spOccupant->IsDead())
	{
		// An enemy blocks the way, a friend with somewhere else to go is worth waiting for, and a
		// friend who stays makes the step fail. Dead occupants do not count.
		if (spOccupant->IsPlayerControlled() != IsPlayerControlled())
			return {false, eTaskBlocked};
		// A friend on its way elsewhere is waited for.
		if (spOccupant->IsAwayFromMoveTarget())
			return {false, eTaskInProgress};
		return {false, eTaskFailed};
	}
	if (!m_pEntityManager->ReservePosition(*m_spPosition, target))
		return {false, eTaskFailed};
	// The old reservation is given up only once the new one is granted, so a refusal leaves it as
	// it was.
	ReleaseReservedCell();
	m_spReservedPosition = std::make_shared<EntityPos>(target);
	return {true, eTaskInProgress};
}

void CBaseEntity::ReleaseReservedCell()
{
	if (!m_spReservedPosition)
		return;
	const EntityPos reserved = *m_spReservedPosition;
	m_spReservedPosition.reset();
	// Only this unit's own reservation goes, never the cell it stands in.
	if (m_pEntityManager && reserved != *m_spPosition && m_pEntityManager->GetEntityPointer(reserved) == this)
		m_pEntityManager->GetEntityContainer().RemoveEntity(reserved);
}

void CBaseEntity::ReleaseReservedPosition()
{
	// Read first, because ResetStepState zeroes the velocity this answer depends on.
	const bool bStepRunning = IsStepAnimating();
	ReleaseReservedCell();
	ResetStepState();
	if (bStepRunning && !m_lstTasks.empty() && m_lstTasks.front().action == eActionMove)
		m_lstTasks.pop_front();
}

void CBaseEntity::ResetStepState()
{
	m_dStepVelocityX = 0.0;
	m_dStepVelocityY = 0.0;
	m_dDrawOffsetX = 0.0;
	m_dDrawOffsetY = 0.0;
	m_bStepUp = false;
	m_bStepDown = false;
}

bool CBaseEntity::MoveIntoReservedCell(const EntityPos& target, bool bWaterAllowed)
{
	// Copied because the caller may pass a reference into the reservation record, which is taken
	// away below.
	const EntityPos destination = target;
	std::shared_ptr<EntityPos> spReserved = std::move(m_spReservedPosition);
	m_spReservedPosition.reset();
	if (m_pEntityManager->MoveEntity(*m_spPosition, destination, bWaterAllowed))
		return true;
	// Put back because CancelReservedPosition compares the record with the target before it frees
	// the cell.
	m_spReservedPosition = std::move(spReserved);
	CancelReservedPosition(destination);
	return false;
}

void CBaseEntity::CancelReservedPosition(const EntityPos& target)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	const std::string reservedText =
		m_spReservedPosition ? PositionText(*m_spReservedPosition) + "]." : std::string("none registered!].");
	const ICharacterEntity* pAtTarget = m_pEntityManager->GetEntityPointer(target);
	const ICharacterEntity* pAtOwnCell = m_pEntityManager->GetEntityPointer(*m_spPosition);
	if (pAtTarget == this && pAtOwnCell == this)
	{
		if (m_spReservedPosition && *m_spReservedPosition == target)
		{
			m_pEntityManager->GetEntityContainer().RemoveEntity(target);
			m_spReservedPosition.reset();
			return;
		}
		pLog->Error("Requested position to cancel in manager [" + PositionText(target) +
		            "], registered position in entity [" + reservedText);
		pLog->CriticalError("Failed move resulted in a cancellation of reserved position in manager that didn't "
		                    "match position recorded in entity.");
	}
	pLog->Error("The position an entity (" + m_strName +
	            ") failed to move into (that should have been reserved by it) appears to contain another entity. "
	            "Source position [" +
	            PositionText(*m_spPosition) + "], reserved position [" + reservedText);
	// Only the unit's own record is dropped; the manager's entry stays, as the cell may belong to
	// another unit.
	m_spReservedPosition.reset();
}

void CBaseEntity::WarnUnreservedMove(const EntityPos& wanted, const char* pszMoveKind) const
{
	const std::string reserved = m_spReservedPosition ? PositionText(*m_spReservedPosition) : "None registered!";
	CKelvraLog::GetInstance()->Warning(
		std::string("Entity reserved position not registered or different from position the entity ") +
		pszMoveKind + "Entity position [" + PositionText(*m_spPosition) + "] " +
		"position entity wants to move into [" + PositionText(wanted) + "] " + "position entity has reserved [" +
		reserved + "].");
}

// ---- lifts, pads and falls ----------------------------------------------------------

ETaskResult CBaseEntity::MoveUp()
{
	EntityPos target = *m_spPosition;
	target.z += 2;
	const auto [bReserved, result] = ReservePosition(target);
	if (!bReserved)
		return result;
	if (!m_spReservedPosition || *m_spReservedPosition != target)
	{
		WarnUnreservedMove(target, "wants to move vertically into! ");
		return eTaskBlocked;
	}
	if (!MoveIntoReservedCell(target, false))
		return eTaskBlocked;
	ConsumeEnergy(kStepEnergy);
	return eTaskDone;
}

ETaskResult CBaseEntity::MoveDown()
{
	// Levels are unsigned, so going down two from level 0 or 1 would wrap.
	if (m_spPosition->z < 2)
		return eTaskBlocked;
	EntityPos target = *m_spPosition;
	target.z -= 2;
	const auto [bReserved, result] = ReservePosition(target);
	if (!bReserved)
		return result;
	if (!m_spReservedPosition || *m_spReservedPosition != target)
	{
		WarnUnreservedMove(target, "wants to move vertically into! ");
		return eTaskBlocked;
	}
	if (!MoveIntoReservedCell(target, false))
		return eTaskBlocked;
	ConsumeEnergy(kStepEnergy);
	return eTaskDone;
}

ETaskResult CBaseEntity::MoveThroughTransporter(const std::shared_ptr<EntityPos>& spTarget)
{
	if (!m_pEntityManager || !spTarget)
		return eTaskFailed;
	const EntityPos target = *spTarget;
	std::shared_ptr<ICharacterEntity> spOccupant;
	if (m_pEntityManager->GetEntity(target, spOccupant) && !spOccupant->IsDead())
		return spOccupant->IsPlayerControlled() == IsPlayerControlled() ? eTaskInProgress : eTaskFailed;
	// This reservation is not recorded in m_spReservedPosition, so ReleaseReservedCell would not
	// find it and a refused jump has to remove it itself.
	if (!m_pEntityManager->ReservePosition(*m_spPosition, target))
		return eTaskFailed;
	if (!m_pEntityManager->TeleportEntity(*m_spPosition, target))
	{
		// The pad refused the jump (it is gone, say): its cell is free again
		// and the route has to be planned anew.
		if (m_pEntityManager->GetEntityPointer(target) == this)
			m_pEntityManager->GetEntityContainer().RemoveEntity(target);
		return eTaskFailed;
	}
	ConsumeEnergy(kStepEnergy);
	if (m_pEntityEffects)
		m_pEntityEffects->PlayEffect(kEffectTransportation);
	return eTaskDone;
}

void CBaseEntity::CheckFall()
{
	if (!m_pEntityManager)
		return;
	const CWorldBlock* pGround = m_pEntityManager->GetBlock(*m_spPosition);
	if (!pGround || !pGround->IsEmpty())
		return;
	const CWorldMap* pWorld = m_pEntityManager->GetWorldMap();
	const EntityPos start = *m_spPosition;
	const uint32_t landing = pWorld->GetTopSolidLevel(start.z, start.x, start.y, true);
	// Falling from level 7 to 4 gives 3 levels and 2 points of damage; a drop of one level costs
	// nothing unless it ends in water.
	const uint32_t levels = start.z - landing;

	// The ground of any step under way is gone with the block.
	ReleaseReservedPosition();
	if (!IsDead())
	{
		const CWorldBlock* pAboveLanding = m_pEntityManager->GetBlockAt(start.x, start.y, landing + 1);
		if (pAboveLanding && pAboveLanding->IsWater())
			ApplyFallDamage(100);
		else if (levels >= 2)
			ApplyFallDamage(levels - 1);
	}
	FallDown(levels);
	CancelTasks();
	// A fall that stopped early may still hold the next cell down.
	ReleaseReservedCell();
}

bool CBaseEntity::FallDown(uint32_t levels)
{
	// Going down one level at a time, each reserved first, makes a unit stop above an occupied
	// cell instead of passing through it.
	for (uint32_t i = 0; i < levels; ++i)
	{
		if (m_spPosition->z == 0)
			return false;
		EntityPos target = *m_spPosition;
		--target.z;
		const auto [bReserved, result] = ReservePosition(target);
		(void)result;
		if (!bReserved)
			return false;
		if (!m_spReservedPosition || *m_spReservedPosition != target)
		{
			WarnUnreservedMove(target, "wants to move vertically into! ");
			return false;
		}
		MoveIntoReservedCell(target, true);
	}
	return true;
}

// ---- drawing and snapshots ---------------------------------------------------------

bool CBaseEntity::IsStepAnimating() const
{
	// Comparing with exact zero works because ResetStepState assigns it and each direction has a
	// non-zero part.
	return m_dStepVelocityX != 0.0 || m_dStepVelocityY != 0.0;
}

int32_t CBaseEntity::GetDrawOffsetX() const
{
	return static_cast<int32_t>(m_dDrawOffsetX);
}

int32_t CBaseEntity::GetDrawOffsetY() const
{
	return static_cast<int32_t>(m_dDrawOffsetY);
}

bool CBaseEntity::SnapshotPosition()
{
	// True at most once per counting period, since the counter restarts with each call; this
	// limits how often an enemy is announced.
	const bool bDue = m_uSnapshotCounter == kMaxSnapshotCount;
	m_SnapshotPosition = *m_spPosition;
	m_uSnapshotCounter = 0;
	return bDue;
}

bool CBaseEntity::IsStationary() const
{
	// Until the counter is full a unit counts as stationary even while walking; then its cell is
	// compared with the last snapshot.
	return m_uSnapshotCounter != kMaxSnapshotCount || *m_spPosition == m_SnapshotPosition;
}

bool CBaseEntity::IsAwayFromMoveTarget() const
{
	return IsValidEntityPos(m_MoveTarget) && m_MoveTarget != *m_spPosition;
}
