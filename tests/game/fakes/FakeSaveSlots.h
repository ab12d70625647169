#pragma once
#include <map>
#include <vector>

#include "game/SaveSlots.h"

// Slots held in memory: a slot holds a world when it has a save time.
class CFakeSaveSlots : public ISaveSlots
{
public:
	bool SaveSlotExists(uint32_t slot) const override { return m_mapSaveTimes.count(slot) != 0; }
	int64_t GetSaveSlotTime(uint32_t slot) const override
	{
		const auto found = m_mapSaveTimes.find(slot);
		return found == m_mapSaveTimes.end() ? 0 : found->second;
	}
	void DeleteSaveSlot(uint32_t slot) override
	{
		m_vecDeleted.push_back(slot);
		m_mapSaveTimes.erase(slot);
	}

	std::map<uint32_t, int64_t> m_mapSaveTimes;
	std::vector<uint32_t> m_vecDeleted;
};
