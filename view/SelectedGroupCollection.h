#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class ICharacterEntity;

// The player's selection: at most kMaxUnits units in selection order, the
// current one that panels and single-unit commands act on, and whether some
// selected unit can mine or build. The units are shared with the entity
// manager; one that dies stays selected until RemoveDeadUnits.
class CSelectedGroupCollection
{
public:
	static constexpr size_t kMaxUnits = 8;

	void Clear();
	// Refused with an Error entry when the selection is full.
	void AddUnit(const std::shared_ptr<ICharacterEntity>& spUnit);
	// Empty for an index at or past the end.
	std::shared_ptr<ICharacterEntity> GetUnit(uint32_t index) const;
	std::shared_ptr<ICharacterEntity> GetCurrentUnit() const { return GetUnit(m_uiCurrentIndex); }
	// Drops the dead units; the current unit stays current when it lives.
	void RemoveDeadUnits();
	// Makes the unit current when it is selected.
	bool SelectUnit(const std::shared_ptr<ICharacterEntity>& spUnit);
	// Some unit is hurt and has the energy (300) to heal itself.
	bool CanAnyUnitRegenerate() const;

	bool IsEmpty() const { return m_vecUnits.empty(); }
	size_t GetCount() const { return m_vecUnits.size(); }
	uint32_t GetCurrentIndex() const { return m_uiCurrentIndex; }
	bool CanMine() const { return m_bCanMine; }
	bool CanBuild() const { return m_bCanBuild; }
	const std::vector<std::shared_ptr<ICharacterEntity>>& GetUnits() const { return m_vecUnits; }

private:
	void RecomputeAbilities();

	std::vector<std::shared_ptr<ICharacterEntity>> m_vecUnits;
	uint32_t m_uiCurrentIndex = 0;
	bool m_bCanMine = false;
	bool m_bCanBuild = false;
};
