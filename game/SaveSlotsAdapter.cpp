#include "game/SaveSlots.h"

#include "world/rules/SaveSlots.h"

// The title screen's way to the saved-world slots: the saved-game code's own
// slot functions, for slots 1 to 4 only.
namespace
{
constexpr uint32_t kSlotCount = 4;

bool IsSlot(uint32_t slot)
{
	return slot >= 1 && slot <= kSlotCount;
}

class CSaveSlotsAdapter : public ISaveSlots
{
public:
	SaveSlotState ReadSaveSlot(uint32_t slot) const override
	{
		return IsSlot(slot) ? ReadSaveSlotState(slot) : SaveSlotState();
	}
	bool DeleteSaveSlot(uint32_t slot) override
	{
		return !IsSlot(slot) || ::DeleteSaveSlot(slot);
	}
	SaveSlotState ClaimSlotForNewWorld(uint32_t slot) override
	{
		return IsSlot(slot) ? ClaimSaveSlotForNewWorld(slot) : SaveSlotState();
	}
	std::vector<uint32_t> DeleteWaitingLostGames() override
	{
		return ::DeleteWaitingLostGames(std::chrono::milliseconds(0));
	}
};
}

ISaveSlots& GetGameSaveSlots()
{
	static CSaveSlotsAdapter s_slots;
	return s_slots;
}
