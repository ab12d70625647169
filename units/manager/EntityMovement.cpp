/*
 * Moves units between cells and carries out what a move sets off: pickups, mines, base alarms and
 * the looting of corpses. The shared state is the entity container, which files units by cell; a
 * unit in the middle of a step is filed twice, at its own cell and at the one it reserved.
 * ReservePosition makes that second entry, clearing a corpse out of the way, and a later
 * MoveEntity to the same cell recognises it and only drops the old one. The searches at the end
 * change no unit and no cell; they tell the planners where a unit could go.
 */
#include "units/manager/EntityManager.h"

#include <cmath>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/Random.h"
#include "units/FloatingText.h"
#include "units/path/Pathfinder.h"
#include "world/GameSound.h"
#include "world/GridGeometry.h"
#include "world/PlayStatistics.h"
#include "world/SFXInterface.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

namespace
{
constexpr uint32_t kProximityMineStrength = 30;
constexpr uint32_t kEventWarningSilent = 3;
constexpr uint32_t kFloatingTextGain = 0;
// Counts levels looked at, not levels found: blocked ones use up the allowance too.
constexpr uint32_t kMaxVerticalSearchSteps = 5;

// A unit's cell is the solid block it stands on, so headroom, explosions and particles belong one
// level higher.
EntityPos OneLevelUp(const EntityPos& pos)
{
	return EntityPos(pos.x, pos.y, pos.z + 1);
}

// Whether the rules object counts down an alarm for the base cell already.
bool IsBaseAlarmRunning(const CGameLogic& gameLogic, uint32_t baseColumn, uint32_t baseRow)
{
	// An entry whose countdown has reached zero does not count, so it does not hold back a new
	// alarm for the same base.
	for (const BaseAlarm& alarm : gameLogic.GetBaseAlarms())
		if (alarm.m_uiBaseColumn == baseColumn && alarm.m_uiBaseRow == baseRow && alarm.m_uiCountdown > 0)
			return true;
	return false;
}

void ShowWeaponIcon(ICharacterEntity& unit, EWeaponType weapon)
{
	FloatingTextMessage message;
	message.m_uiStyle = kFloatingTextGain;
	message.m_eIconWeapon = weapon;
	AddFloatingText(unit.GetFloatingTextList(), message);
}

// What entering a cell sets off, in this order: a player unit picks up what
// lies there, a human sets off a proximity mine, a player unit trips a human
// base's alarm, and a player unit at the bottom of the world is noted.
void ApplyArrivalEffects(CEntityManager& manager, const std::shared_ptr<ICharacterEntity>& spUnit,
                         const EntityPos& cell)
{
	// Each of these may be null and is tested where it is used: without the sound interface, for
	// instance, a pickup or an alarm still takes effect, only silently.
	CWorldMap* pWorldMap = manager.GetWorldMap();
	ISFXInterface* pSFX = manager.GetSFXInterface();
	CGameLogic* pGameLogic = manager.GetGameLogic();
	const bool bPlayer = spUnit->IsPlayerControlled();
	if (bPlayer && pWorldMap)
	{
		const PickUpObject object = pWorldMap->GetPickUpObjectAt(cell);
		if (object.bFound)
		{
			spUnit->PickUpObject(object.pBlock);
			if (pSFX)
				pSFX->PlaySoundEffect(eGameSoundLoot, cell);
		}
	}

	CWorldBlock* pGround = manager.GetBlock(cell);
	if (!bPlayer && pGround && pGround->GetSprite() == eSpriteProximityExplosive)
	{
		if (pWorldMap)
			pWorldMap->DeregisterSpecialBlock(pGround, cell, false);
		if (pSFX)
			pSFX->CreateExplosion(OneLevelUp(cell), kProximityMineStrength);
		// Tested straight after the blast, so a unit that survives it and dies later is not
		// counted as a mine kill.
		if (spUnit->IsDead())
			AddToPlayStatistic(PlayStatistic::kEnemyUnitsKilledByProximityMines, 1);
	}

	pGround = manager.GetBlock(cell);
	if (bPlayer && pGround &&
	    (pGround->GetSprite() == eSpriteHumanAlarmSensor1 || pGround->GetSprite() == eSpriteHumanAlarmSensor2))
	{
		// Integer division gives all cells of one kBaseCellColumns by kBaseCellRows area the same
		// base, so a second sensor in that area does nothing while the first one's alarm counts
		// down.
		const uint32_t baseColumn = cell.x / kBaseCellColumns;
		const uint32_t baseRow = cell.y / kBaseCellRows;
		if (pGameLogic && !IsBaseAlarmRunning(*pGameLogic, baseColumn, baseRow))
		{
			pGameLogic->OnEnemyBaseAlarmTriggered(baseColumn, baseRow);
			if (pSFX)
			{
				pSFX->PlaySoundEffect(eGameSoundHumanAlarm, cell);
				pSFX->AddEventMessageAt("Enemy base alarm triggered!", cell, kEventWarningSilent);
			}
		}
	}

	// Reads the unit's own position rather than the cell entered, so a unit that the effects above
	// moved is judged by where it is now.
	if (bPlayer && spUnit->GetPosition().z == 0)
		SetPlayStatistic(PlayStatistic::kReachedBottomOfTheWorld, 1);
}
}

// ---- moving --------------------------------------------------------------------

bool CEntityManager::MoveEntity(EntityPos& unitPosition, const EntityPos& destination, bool bWaterAllowed)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	// Both positions are copied because unitPosition is overwritten below, and either reference
	// may be to a position that changes during the move.
	const EntityPos source = unitPosition;
	const EntityPos target = destination;
	// Without this test the mover would be found at the target, taken for its own reservation, and
	// the removal of the source entry would then erase its only one.
	if (source == target)
	{
		pLog->Error("MoveEntity failed because the passed source and destination positions were identical");
		return false;
	}
	std::shared_ptr<ICharacterEntity> spMover;
	if (!m_EntityContainer.GetEntity(source, spMover))
	{
		pLog->Error("MoveEntity failed because there was no entity in the source position");
		return false;
	}
	// The block above must exist as well, since a unit needs a cell of headroom.
	const CWorldBlock* pGround = GetBlock(target);
	const CWorldBlock* pAbove = GetBlock(OneLevelUp(target));
	if (!pGround || !pAbove)
		return false;

	std::shared_ptr<ICharacterEntity> spOccupant;
	if (m_EntityContainer.GetEntity(target, spOccupant))
	{
		// The mover's own reservation: only its old cell has to go.
		if (spOccupant != spMover)
			return false;
	}
	else
	{
		// The target block carries the unit, so it must be solid, with free space above, or water
		// if the caller allows it. A reserved cell skips these tests.
		const bool bHeadroom = pAbove->IsEmpty() || (bWaterAllowed && pAbove->IsWater());
		if (pGround->IsEmpty() || !bHeadroom || HasBlockingSprite(*pGround))
			return false;
		if (!m_EntityContainer.AddEntity(target, spMover))
			return false;
	}
	// The old entry goes last: the unit is filed somewhere throughout, and a refused insert leaves
	// it where it was.
	m_EntityContainer.RemoveEntity(source);
	unitPosition = target;

	// The move is complete in the container and the unit before anything it
	// sets off runs: a trap or a mine may hurt the unit or drop it further.
	ApplyArrivalEffects(*this, spMover, target);
	// True means the step was made, even if the arrival effects have killed the unit since.
	return true;
}


// Files the mover under its next cell while it keeps the current one, so no other unit can take
// that cell during the step. Ground and headroom are not tested here. Any living occupant makes it
// fail, even the mover itself through an earlier reservation.
bool CEntityManager::ReservePosition(const EntityPos& current, const EntityPos& destination)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	std::shared_ptr<ICharacterEntity> spMover;
	if (!m_EntityContainer.GetEntity(current, spMover))
	{
		pLog->Error("Unable to reserve position as requested for unit as the source position is invalid");
		return false;
	}
	const EntityPos target = destination;
	std::shared_ptr<ICharacterEntity> spOccupant;
	if (m_EntityContainer.GetEntity(target, spOccupant))
	{
		if (!spOccupant->IsDead())
			return false;
		if (spOccupant->GetPosition() == target)
		{
			// A corpse: looted, then gone.
			LootCorpse(spMover, spOccupant);
			// The side is read for the removal that follows. This is the removal that Update's
			// movement loop allows for by keeping its next node in m_itMovementCursor.
			const bool bPlayerCorpse = spOccupant->IsPlayerControlled();
			m_EntityContainer.RemoveEntity(target);
			RemoveEntity(target, bPlayerCorpse);
		}
		else
		{
			// A step its unit never finished before it died: the corpse lies
			// at its own cell and is looted there.
			m_EntityContainer.RemoveEntity(target);
		}
	}
	if (!m_EntityContainer.AddEntity(target, spMover))
	{
		pLog->Error("Unable to reserve position for entity as insert operation failed!");
		return false;
	}
	return true;
}

// Only a block with the transport pad sprite is accepted as destination. MoveEntity does the rest,
// so a blocked pad leaves the unit in place, and the arrival effects run before the teleporter
// sound.
bool CEntityManager::TeleportEntity(EntityPos& unitPosition, const EntityPos& destination)
{
	const EntityPos target = destination;
	const CWorldBlock* pPad = GetBlock(target);
	if (!pPad || pPad->GetSprite() != eSpriteTransportPad)
		return false;
	if (!MoveEntity(unitPosition, target, false))
		return false;
	if (m_pSFXInterface)
		m_pSFXInterface->PlaySoundEffect(eGameSoundTeleporter, target);
	return true;
}

// ---- corpses ----------------------------------------------------------------------

bool CEntityManager::LootCorpse(const std::shared_ptr<ICharacterEntity>& spLooter,
                                const std::shared_ptr<ICharacterEntity>& spCorpse)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	if (!spLooter || !spCorpse)
	{
		pLog->Error("Unable to loot corpse, passed entities are invalid!");
		return false;
	}
	if (!spCorpse->IsDead() || spLooter->IsDead())
	{
		pLog->Error("Unable to loot corpse, either the 'dead' entity isn't dead or harvesting entity is!");
		return false;
	}
	const bool bPlayerLooter = spLooter->IsPlayerControlled();
	if (bPlayerLooter)
		AddToPlayStatistic(PlayStatistic::kCorpsesLooted, 1);

	ResourceAmounts amounts = spCorpse->GenerateCorpseResources();
	// A percentage applied to biomass alone and rounded down: 45 biomass at a recovery of 50 gives
	// 22.5, so 22 is collected. The other resources pass in full.
	const double bioRecovery = spLooter->GetStats().m_uiLevelBioRecovery;
	amounts[eResourceBiomass] =
		static_cast<uint32_t>(std::floor(static_cast<double>(amounts[eResourceBiomass]) * (bioRecovery / 100.0)));
	spLooter->CollectResources(amounts);
	if (m_pSFXInterface)
		m_pSFXInterface->PlaySoundEffect(eGameSoundLoot, spLooter->GetPosition());

	// Refers to the corpse's own weapon, so the type is copied out before SetWeapon disarms the
	// corpse. Disarming it keeps the same weapon from being given twice.
	WeaponTypeDefinition& weapon = spCorpse->GetWeapon();
	if (bPlayerLooter)
	{
		// One chance in 2, 3 or 4 by weight class. An unarmed corpse draws
		// too, so the sequence of draws does not depend on it, but has nothing
		// to give.
		const uint32_t draw = RandomInRange(1, static_cast<uint32_t>(weapon.m_iWeightClass) + 1);
		if (draw == 1 && weapon.m_eType != eWeaponUnarmed)
		{
			const EWeaponType type = weapon.m_eType;
			if (m_pPlayerTeam && m_pPlayerTeam->GetStats())
				++(*m_pPlayerTeam->GetStats())[ePlayerStatWeaponsLooted];
			AddToPlayStatistic(PlayStatistic::kWeaponsLooted, 1);
			if (m_pPlayerTeam)
				m_pPlayerTeam->AddEquipment(type, 1);
			ShowWeaponIcon(*spLooter, type);
			spCorpse->SetWeapon(eWeaponUnarmed);
		}
	}
	else if (spCorpse->IsPlayerControlled())
	{
		// A human picks up an alien weapon it can carry and that is no lighter
		// than its own, one time in two.
		if (weapon.m_iWeightClass <= spLooter->GetWeaponCapacity() &&
		    weapon.m_iWeightClass >= spLooter->GetWeapon().m_iWeightClass && Rand() % 2 == 0 &&
		    weapon.m_eType != eWeaponUnarmed)
		{
			// With a capacity of 2 and a class 1 weapon in hand, classes 1 and 2 qualify. The
			// weight tests stand before Rand() in the condition, so a weapon that fails them uses
			// up no draw.
			const EWeaponType type = weapon.m_eType;
			spLooter->SetWeapon(type);
			if (m_pSFXInterface && m_pSFXInterface->IsPositionOnScreen(spLooter->GetPosition()))
				AddToPlayStatistic(PlayStatistic::kEnemyUnitsPickingUpAlienWeapons, 1);
			ShowWeaponIcon(*spLooter, type);
			spCorpse->SetWeapon(eWeaponUnarmed);
		}
	}

	if (m_pSFXInterface)
	{
		m_pSFXInterface->CreateDebrisParticles(OneLevelUp(spCorpse->GetPosition()));
		// Uses the amounts after the biomass scaling, so the particles match what the looter
		// received.
		m_pSFXInterface->CreateYieldParticles(OneLevelUp(spLooter->GetPosition()), amounts);
	}
	return true;
}

// ---- neighbour searches ------------------------------------------------------------

EntityPos CEntityManager::FindFreeAdjacentPosition(const EntityPos& pos) const
{
	// Getting pos itself back means that no free neighbour was found; ProcessPathfindingRequest
	// relies on that.
	if (!m_pWorldMap)
		return pos;
	constexpr GridStepFunction kDiagonals[] = {StepUpLeft, StepUpRight, StepDownLeft, StepDownRight};
	for (GridStepFunction step : kDiagonals)
	{
		EntityPos neighbour = pos;
		if (!step(neighbour))
			continue;
		// The order is a preference: from level 5 it tries 5, 6, then 4. At level 0 the last value
		// wraps round, and the kInvalidCoordinate test skips it.
		const uint32_t levels[] = {pos.z, pos.z + 1, pos.z - 1};
		for (uint32_t level : levels)
		{
			if (level == kInvalidCoordinate)
				continue;
			const EntityPos candidate(neighbour.x, neighbour.y, level);
			if (IsLocationPassable(candidate, *m_pWorldMap, *this, true, false))
				return candidate;
		}
	}
	return pos;
}

// Lists the passable levels straight above or below pos, nearest first. A blocked level is passed
// over and does not end the search: going down from 10 with 9 blocked can still give 8, 7, 6 and
// 5.
void CEntityManager::FindVerticalMoveLevels(const EntityPos& pos, bool bDownward, std::vector<uint32_t>& levels) const
{
	levels.clear();
	if (!m_pWorldMap || m_pWorldMap->GetLevels() == 0)
		return;
	// The test for zero levels above keeps this subtraction from wrapping round.
	const uint32_t top = m_pWorldMap->GetLevels() - 1;
	uint32_t level = pos.z;
	for (uint32_t step = 0; step < kMaxVerticalSearchSteps; ++step)
	{
		if (bDownward ? level == 0 : level >= top)
			break;
		level = bDownward ? level - 1 : level + 1;
		if (IsLocationPassable(EntityPos(pos.x, pos.y, level), *m_pWorldMap, *this, true, false))
			levels.push_back(level);
		if (level == 0 || level == top)
			break;
	}
}

// Meant for planning, so it is looser about occupants than MoveEntity: a corpse does not bar the
// cell, as ReservePosition clears it, nor does a unit in mid-step. The later reservation can
// therefore still fail.
bool CEntityManager::CanMoveTo(const EntityPos& pos) const
{
	const CWorldBlock* pGround = GetBlock(pos);
	if (!pGround || pGround->IsEmpty() || HasBlockingSprite(*pGround))
		return false;
	const CWorldBlock* pAbove = GetBlock(OneLevelUp(pos));
	if (!pAbove || !pAbove->IsEmpty())
		return false;
	const ICharacterEntity* pOccupant = GetEntityPointer(pos);
	return !pOccupant || pOccupant->IsDead() || pOccupant->IsStepAnimating();
}
