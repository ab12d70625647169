/*
 * Keeps numbered groups of units, recorded twice: each group lists its members, and each member
 * carries its group's number. Assigning, removing and restoring change both records together, so a
 * unit's number leads straight to the list to search. Recalling drops null and dead entries from
 * the list before handing it out.
 */
#include <algorithm>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "units/entity/CharacterEntity.h"
#include "world/rules/GameLogic.h"

namespace
{
	using UnitList = std::vector<std::shared_ptr<ICharacterEntity>>;

	bool IsGroupKey(uint32_t key) { return key >= 1 && key <= CGameLogic::kHotKeyGroupCount; }

	void EraseUnit(UnitList& units, const ICharacterEntity* pUnit)
	{
		auto it = std::find_if(units.begin(), units.end(),
		                       [pUnit](const std::shared_ptr<ICharacterEntity>& sp) { return sp.get() == pUnit; });
		if (it != units.end())
			units.erase(it);
	}
}

std::vector<std::shared_ptr<ICharacterEntity>>& CGameLogic::GetGameHotKeyEntities(uint32_t key)
{
	if (!IsGroupKey(key))
		CKelvraLog::GetInstance()->CriticalError(
			FormatString("Invalid key number [%u] passed to GetGameHotKeyEntities!", key));
	// Keys count from 1, so key 1 is element 0; key 0 would wrap round to a huge index.
	return m_vecHotKeyGroups[key - 1];
}

void CGameLogic::AssignHotKeyGroup(uint32_t key, const std::vector<std::shared_ptr<ICharacterEntity>>& units)
{
	UnitList& group = GetGameHotKeyEntities(key);
	// A unit still listed here but numbered for another group belongs to
	// that one; only this group's number is taken away.
	for (const auto& spMember : group)
		if (spMember && spMember->GetHotKeyGroup() == key)
			spMember->ClearHotKeyGroup();
	group.clear();
	// A unit given twice ends up listed once, at its later place: A, B, A becomes B, A.
	for (const auto& spUnit : units)
	{
		if (!spUnit)
			continue;
		// Must come before the new number is set, because the old number is what finds the list to
		// leave.
		RemoveFromHotKeyGroup(spUnit);
		spUnit->SetHotKeyGroup(key);
		group.push_back(spUnit);
	}
}

std::vector<std::shared_ptr<ICharacterEntity>> CGameLogic::RecallHotKeyGroup(uint32_t key)
{
	UnitList& group = GetGameHotKeyEntities(key);
	group.erase(std::remove_if(group.begin(), group.end(),
	                           [](const std::shared_ptr<ICharacterEntity>& sp) { return !sp || sp->IsDead(); }),
	            group.end());
	// Returned by value, so changes to the result leave the group alone.
	return group;
}

void CGameLogic::RemoveFromHotKeyGroup(const std::shared_ptr<ICharacterEntity>& spEntity)
{
	if (!spEntity)
		return;
	const uint32_t carried = spEntity->GetHotKeyGroup();
	if (carried == 0)
		return;
	// A number above the groups can only come from a damaged saved game,
	// which the reader refuses; meeting one here is the program's mistake.
	EraseUnit(GetGameHotKeyEntities(carried), spEntity.get());
	spEntity->ClearHotKeyGroup();
}

void CGameLogic::AddToCarriedHotKeyGroup(const std::shared_ptr<ICharacterEntity>& spEntity)
{
	if (!spEntity || spEntity->GetHotKeyGroup() == 0)
		return;
	UnitList& group = GetGameHotKeyEntities(spEntity->GetHotKeyGroup());
	// Makes a repeated call harmless.
	if (std::find(group.begin(), group.end(), spEntity) == group.end())
		group.push_back(spEntity);
}

bool CGameLogic::RestoreHotKeyGroup(uint32_t group, const std::shared_ptr<ICharacterEntity>& spEntity)
{
	if (group != 0 && !IsGroupKey(group))
	{
		CKelvraLog::GetInstance()->Error(FormatString("RestoreHotKeyGroup: invalid hot-key group [%u]", group));
		return false;
	}
	// Nothing to restore is still success; only an out-of-range number returns false.
	if (!spEntity || spEntity->IsDead() || group == 0)
		return true;
	spEntity->SetHotKeyGroup(group);
	m_vecHotKeyGroups[group - 1].push_back(spEntity);
	return true;
}
