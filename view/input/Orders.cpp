// A left release over the world: a change of the selection, or an order to
// the selected units (attack, force fire, move in formation, mine, build).
// Orders only hand targets to the units; they carry them out themselves.
#include <cmath>

#include "engine/KelvraLog.h"
#include "units/path/Pathfinder.h"
#include "view/IsometricView.h"
#include "world/GridGeometry.h"

namespace
{
// The floating-text style of a refusal.
constexpr uint32_t kFloatingTextWarning = 2;

// The formation: for n selected units (2 to 8), the grid steps that move the
// clicked cell to the cell the unit at each place aims at first.
constexpr uint32_t kMaxFormationSteps = 3;
struct FormationPlace
{
	uint32_t uiStepCount;
	uint32_t arrSteps[kMaxFormationSteps];
};

constexpr uint32_t U = eGridDirectionUp;
constexpr uint32_t D = eGridDirectionDown;
constexpr uint32_t L = eGridDirectionLeft;
constexpr uint32_t R = eGridDirectionRight;
constexpr uint32_t UL = eGridDirectionUpLeft;
constexpr uint32_t UR = eGridDirectionUpRight;
constexpr uint32_t DL = eGridDirectionDownLeft;
constexpr uint32_t DR = eGridDirectionDownRight;

constexpr FormationPlace kFormations[7][8] = {
    // 2 units
    {{1, {UL}}, {1, {DR}}},
    // 3
    {{1, {L}}, {1, {R}}, {1, {D}}},
    // 4
    {{1, {UL}}, {1, {UR}}, {1, {DL}}, {1, {DR}}},
    // 5
    {{1, {UL}}, {1, {UR}}, {2, {L, DL}}, {2, {R, DR}}, {1, {D}}},
    // 6
    {{1, {L}}, {1, {U}}, {1, {D}}, {1, {R}}, {2, {UL, UL}}, {2, {DR, DR}}},
    // 7: the last unit aims at the clicked cell itself
    {{1, {L}}, {1, {U}}, {1, {D}}, {1, {R}}, {2, {UL, UL}}, {2, {DR, DR}}, {0, {}}},
    // 8
    {{3, {L, DL, DL}}, {1, {L}}, {1, {U}}, {3, {U, UR, UR}}, {3, {D, DL, DL}}, {1, {D}}, {1, {R}}, {3, {R, UR, UR}}},
};

void AddRefusal(ISFXInterface& effects, const std::string& text, const EntityPos& pos)
{
	effects.AddEventMessageAt(text, pos, eEventKindRefusal);
}
}

// ---- the decision ------------------------------------------------------------------

void CIsometricView::IssueLeftClickCommand()
{
	const EntityPos below = GetCellBelowCursor();
	std::shared_ptr<ICharacterEntity> spClicked;
	const bool bUnitThere = IsValidEntityPos(below) && m_EntityManager.GetEntity(below, spClicked);
	if (bUnitThere && !m_bCtrlHeld && !spClicked->IsDead() && spClicked->IsPlayerControlled() && !m_bMiningMode &&
	    !m_bBuildMode)
	{
		const std::shared_ptr<ICharacterEntity> spCurrent = m_SelectedGroup.GetCurrentUnit();
		if (m_SelectedGroup.GetCount() == 1 && spCurrent->GetPosition() == below)
		{
			m_SelectedGroup.Clear();
			return;
		}
		// With Alt, a click on another selected unit only makes it current.
		if (m_bAltHeld && !m_SelectedGroup.IsEmpty() && spClicked != spCurrent &&
		    m_SelectedGroup.SelectUnit(spClicked))
			return;
		m_SelectedGroup.Clear();
		m_SelectedGroup.AddUnit(spClicked);
		return;
	}

	m_SelectedGroup.RemoveDeadUnits();
	if (m_SelectedGroup.IsEmpty())
		return;
	const CWorldBlock* pBlock = m_WorldMap.GetBlock(GetCursorCell());
	if (pBlock == nullptr)
	{
		CKelvraLog::GetInstance()->Warning("Unable to look up block at left click command position");
		return;
	}
	if (m_bMiningMode)
	{
		IssueMineCommand();
		return;
	}
	if (m_bBuildMode)
	{
		IssueBuildCommand();
		return;
	}
	if (!pBlock->IsEmpty())
	{
		if (m_bCtrlHeld)
			IssueForceFire();
		else
			AddRefusal(*this, "Not a valid movement target, position blocked", GetCursorCell());
		return;
	}

	const ICharacterEntity* pTarget = IsValidEntityPos(below) ? m_EntityManager.GetEntityPointer(below) : nullptr;
	if (m_bCtrlHeld)
		IssueForceFire();
	else if (pTarget != nullptr && !pTarget->IsDead())
	{
		// The player's own units were taken above: this is an enemy.
		for (const auto& spUnit : m_SelectedGroup.GetUnits())
		{
			spUnit->ClearWorkTargets();
			m_EntityManager.SetEntityTarget(spUnit->GetPosition(), below);
		}
	}
	else
		MoveSelectedUnits(GetCursorCell());
}

// ---- force fire ---------------------------------------------------------------------

void CIsometricView::IssueForceFire()
{
	// On view layer 0 there is no cell below to fire at.
	const EntityPos target = GetCellBelowCursor();
	if (!IsValidEntityPos(target))
		return;
	for (const auto& spUnit : m_SelectedGroup.GetUnits())
		m_EntityManager.SetEntityForceFireTarget(spUnit->GetPosition(), target);
}

// ---- move -------------------------------------------------------------------------------

bool CIsometricView::IsValidMoveTarget(EntityPos& pos) const
{
	if (pos.z == 0 || !IsValidEntityPos(pos))
		return false;
	uint32_t level = pos.z;
	const CWorldBlock* pBlock = nullptr;
	do
	{
		--level;
		pBlock = m_WorldMap.GetBlockAt(level, pos.x, pos.y);
		if (pBlock == nullptr)
			return false;
	} while (pBlock->IsEmpty() && level > 0);
	if (pBlock->IsEmpty() || HasBlockingSprite(*pBlock) || pBlock->IsWater())
		return false;
	pos.z = level;
	return true;
}

void CIsometricView::StepFormationOffset(EntityPos& pos, uint32_t place, uint32_t count)
{
	if (count < 2 || count > CSelectedGroupCollection::kMaxUnits || place < 1 || place > count)
		return;
	const FormationPlace& formation = kFormations[count - 2][place - 1];
	for (uint32_t i = 0; i < formation.uiStepCount; ++i)
		StepInDirection(pos, formation.arrSteps[i]);
}

void CIsometricView::MoveSelectedUnits(const EntityPos& target)
{
	EntityPos tested = target;
	if (!IsValidMoveTarget(tested))
	{
		AddRefusal(*this, "Invalid movement position", target);
		return;
	}
	const auto& units = m_SelectedGroup.GetUnits();
	const uint32_t count = static_cast<uint32_t>(units.size());
	uint32_t place = 0;
	for (const auto& spUnit : units)
	{
		++place;
		if (!spUnit->CanMove())
		{
			AddFloatingTextMessage(spUnit->GetFloatingTextList(), "Unable to move!", kFloatingTextWarning);
			AddRefusal(*this, "Unit is unable to move!", spUnit->GetPosition());
			continue;
		}
		const bool bPlayerSide = spUnit->IsPlayerControlled();
		const auto canStandAt = [this, bPlayerSide](EntityPos& pos) {
			return IsValidMoveTarget(pos) && IsLocationPassable(pos, m_WorldMap, m_EntityManager, bPlayerSide, false);
		};
		EntityPos aim = target;
		StepFormationOffset(aim, place, count);
		if (canStandAt(aim))
		{
			spUnit->SetMoveTarget(aim);
			continue;
		}
		aim = target;
		if (canStandAt(aim))
			spUnit->SetMoveTarget(aim);
	}
}

// ---- mining and building -------------------------------------------------------------

std::vector<std::shared_ptr<ICharacterEntity>> CIsometricView::GetSelectedUnitsWith(bool bMining) const
{
	std::vector<std::shared_ptr<ICharacterEntity>> workers;
	for (const auto& spUnit : m_SelectedGroup.GetUnits())
		if (bMining ? spUnit->HasMiningAbility() : spUnit->HasBuildingAbility())
			workers.push_back(spUnit);
	return workers;
}

void CIsometricView::IssueMineCommand()
{
	// A press that found no cell to anchor on gave no drag: there is nothing
	// to order, and the mode stays on for another try.
	if (!m_spOrderAnchor || m_lstOrderPreview.empty())
		return;
	m_bMiningMode = false;
	m_spOrderAnchor.reset();
	const auto miners = GetSelectedUnitsWith(true);
	if (miners.empty())
	{
		AddEventMessage("No entities with mining ability!", eEventKindRefusal);
		return;
	}
	DistributeWork(miners, true);
}

void CIsometricView::IssueBuildCommand()
{
	if (!m_spOrderAnchor || m_lstOrderPreview.empty())
		return;
	m_bBuildMode = false;
	m_spOrderAnchor.reset();
	const auto builders = GetSelectedUnitsWith(false);
	if (builders.empty())
	{
		AddEventMessage("No entities with building ability!", eEventKindRefusal);
		return;
	}
	DistributeWork(builders, false);
}

void CIsometricView::DistributeWork(const std::vector<std::shared_ptr<ICharacterEntity>>& units, bool bMining)
{
	if (units.empty())
		return;
	const size_t cells = m_lstOrderPreview.size();
	const auto structure = static_cast<EStructureType>(m_uiBuildType);
	if (!bMining && cells == 1)
	{
		// One cell is one structure: only the first builder takes it, on top
		// of what it was doing.
		units.front()->AddBuildingTargets(m_lstOrderPreview, structure);
		return;
	}
	const size_t share =
	    static_cast<size_t>(std::ceil(static_cast<double>(cells) / static_cast<double>(units.size())));
	size_t slice = 0;
	for (const auto& spUnit : units)
	{
		size_t start = slice * share;
		size_t end = start + share;
		if (end > cells)
		{
			end = cells;
			slice = 0;
			if (start == cells)
			{
				start = 0;
				end = share;
			}
		}
		spUnit->CancelTasks();
		spUnit->ClearWorkTargets();
		const std::vector<EntityPos> part(m_lstOrderPreview.begin() + static_cast<std::ptrdiff_t>(start),
		                                  m_lstOrderPreview.begin() + static_cast<std::ptrdiff_t>(end));
		if (bMining)
			spUnit->AddMiningTargets(part);
		else
			spUnit->AddBuildingTargets(part, structure);
		++slice;
	}
}
