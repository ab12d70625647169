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
	bool DeleteSaveSlot(uint32_t slot) override
	{
		m_vecDeleted.push_back(slot);
		if (m_bInUseElsewhere)
			return false;
		m_mapSaveTimes.erase(slot);
		return true;
	}

	std::map<uint32_t, int64_t> m_mapSaveTimes;
	// Another copy of the game holds every slot: deletes keep the worlds.
	bool m_bInUseElsewhere = false;
	std::vector<uint32_t> m_vecDeleted;
	mutable unsigned m_uReads = 0;
};
