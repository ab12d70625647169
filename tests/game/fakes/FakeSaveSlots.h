#pragma once
#include <map>
#include <vector>

#include "game/SaveSlots.h"

// Slots held in memory: a slot holds a world when it has a save time. Counts
// how often the slots are read.
class CFakeSaveSlots : public ISaveSlots
{
public:
	SaveSlotState ReadSaveSlot(uint32_t slot) const override
	{
		++m_uReads;
		const auto found = m_mapSaveTimes.find(slot);
		if (found == m_mapSaveTimes.end())
			return {};
		return {true, found->second};
	}
	void DeleteSaveSlot(uint32_t slot) override
	{
		m_vecDeleted.push_back(slot);
		m_mapSaveTimes.erase(slot);
	}

	std::map<uint32_t, int64_t> m_mapSaveTimes;
	std::vector<uint32_t> m_vecDeleted;
	mutable unsigned m_uReads = 0;
};
