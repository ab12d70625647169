#pragma once
#include <map>
#include <set>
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
		SaveSlotState state;
		const auto found = m_mapSaveTimes.find(slot);
		if (found != m_mapSaveTimes.end())
			state = {true, found->second};
		state.m_bInUse = m_setInUse.count(slot) != 0;
		return state;
	}
	SaveSlotState ClaimSlotForNewWorld(uint32_t slot) override
	{
		m_vecClaimed.push_back(slot);
		return ReadSaveSlot(slot);
	}
	std::vector<uint32_t> DeleteWaitingLostGames() override
	{
		++m_uLostGameTries;
		return m_vecLostGamesWaiting;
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
	// Slots another copy of the game is saving, or whose lost game waits.
	std::set<uint32_t> m_setInUse;
	std::vector<uint32_t> m_vecClaimed;
	std::vector<uint32_t> m_vecLostGamesWaiting;
	unsigned m_uLostGameTries = 0;
};
