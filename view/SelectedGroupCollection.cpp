/*
 * Keeps a small list of selected units, an index to the current one and two cached ability flags
 * in step with each other. Adding a unit can only switch the flags on, so removing the dead
 * rebuilds them from the survivors. Null units are refused on entry, which lets the loops call
 * each stored unit without a check.
 */
#include "view/SelectedGroupCollection.h"

#include <algorithm>

#include "engine/KelvraLog.h"
#include "units/entity/CharacterEntity.h"

void CSelectedGroupCollection::Clear()
{
	m_vecUnits.clear();
	m_uiCurrentIndex = 0;
	m_bCanMine = false;
	m_bCanBuild = false;
}

void CSelectedGroupCollection::AddUnit(const std::shared_ptr<ICharacterEntity>& spUnit)
{
	if (!spUnit)
		return;
	if (m_vecUnits.size() >= kMaxUnits)
	{
		CKelvraLog::GetInstance()->Error("Attempting to add more than 8 units to selected group collection!");
		return;
	}
	m_vecUnits.push_back(spUnit);
	m_bCanMine = m_bCanMine || spUnit->HasMiningAbility();
	m_bCanBuild = m_bCanBuild || spUnit->HasBuildingAbility();
}

std::shared_ptr<ICharacterEntity> CSelectedGroupCollection::GetUnit(uint32_t index) const
{
	return index < m_vecUnits.size() ? m_vecUnits[index] : nullptr;
}

void CSelectedGroupCollection::RemoveDeadUnits()
{
	bool bRemoved = false;
	for (size_t i = 0; i < m_vecUnits.size();)
	{
		if (!m_vecUnits[i]->IsDead())
		{
			++i;
			continue;
		}
		// The current unit is held by pointer because erasing shifts positions. With units A, B, C
		// and C current at index 2, losing A puts C at index 1, where the search finds it. If the
		// current unit is itself dead, the index stays 0, so the first survivor takes over.
		const std::shared_ptr<ICharacterEntity> spCurrent = GetCurrentUnit();
		m_uiCurrentIndex = 0;
		m_vecUnits.erase(m_vecUnits.begin() + static_cast<std::ptrdiff_t>(i));
		bRemoved = true;
		if (spCurrent && !spCurrent->IsDead())
		{
			const auto it = std::find(m_vecUnits.begin(), m_vecUnits.end(), spCurrent);
			if (it != m_vecUnits.end())
				m_uiCurrentIndex = static_cast<uint32_t>(it - m_vecUnits.begin());
		}
	}
	if (bRemoved)
		RecomputeAbilities();
}

bool CSelectedGroupCollection::SelectUnit(const std::shared_ptr<ICharacterEntity>& spUnit)
{
	const auto it = std::find(m_vecUnits.begin(), m_vecUnits.end(), spUnit);
	if (!spUnit || it == m_vecUnits.end())
		return false;
	m_uiCurrentIndex = static_cast<uint32_t>(it - m_vecUnits.begin());
	return true;
}

bool CSelectedGroupCollection::CanAnyUnitRegenerate() const
{
	// One unit must meet both conditions: a hurt unit with 299 energy beside a healthy one with
	// 500 gives false, as does an empty selection.
	return std::any_of(m_vecUnits.begin(), m_vecUnits.end(), [](const std::shared_ptr<ICharacterEntity>& spUnit) {
		const EntityStats& stats = spUnit->GetStats();
		return stats.m_uiCurrentHealth != stats.m_uiLevelHealth && stats.m_uiCurrentEnergy >= 300;
	});
}

void CSelectedGroupCollection::RecomputeAbilities()
{
	m_bCanMine = false;
	m_bCanBuild = false;
	for (const auto& spUnit : m_vecUnits)
	{
		m_bCanMine = m_bCanMine || spUnit->HasMiningAbility();
		m_bCanBuild = m_bCanBuild || spUnit->HasBuildingAbility();
		if (m_bCanMine && m_bCanBuild)
			break;
	}
}
