#include <cstdint>

#include "engine/KelvraLog.h"
#include "world/PlayStatistics.h"
#include "world/SFXInterface.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

namespace
{
	struct StoreOrder
	{
		EResourceType eResource;
		const char* pszFullMessage;
	};

	// The order in which a gain is stored, with the event-log line of a
	// resource that does not fit.
	constexpr StoreOrder kStoreOrder[kResourceTypeCount] = {
		{eResourceBiomass, "Unable to store more biomass resource! Build more storage silos"},
		{eResourceDirt, "Unable to store more dirt resources! Build more storage silos"},
		{eResourceSand, "Unable to store more sand resources! Build more storage silos"},
		{eResourceStone, "Unable to store more stone resources! Build more storage silos"},
		{eResourceIce, "Unable to store more ice resources! Build more storage silos"},
		{eResourceMinerals, "Unable to store more mineral resources! Build more storage silos"},
		{eResourceRareMinerals, "Unable to store more rare mineral resources! Build more storage silos"},
	};

	constexpr uint32_t kWarningMessage = 2;
}

uint32_t CGameLogic::GetStorageCapacity(EResourceType resource) const
{
	return kBaseStorageCapacity + kStoragePerSilo * GetSiloCount(resource);
}

void CGameLogic::AddResources(const ResourceAmounts& amounts)
{
	if (m_pPlayerTeam == nullptr)
	{
		CKelvraLog::GetInstance()->Error("CGameLogic::AddResources called without a player team");
		return;
	}
	for (const StoreOrder& order : kStoreOrder)
	{
		const uint32_t incoming = amounts[order.eResource];
		if (incoming == 0)
			continue;
		const uint32_t capacity = GetStorageCapacity(order.eResource);
		const uint32_t available = m_pPlayerTeam->GetAvailableAmount(order.eResource);
		// In 64 bits, so that a huge gain cannot wrap round below the capacity.
		const bool bFull = static_cast<uint64_t>(available) + incoming > capacity;
		// A store at or above its capacity keeps what it holds and takes
		// nothing: a new game starts above the capacity of a store without
		// silos, and a gain must never lower a stock.
		const uint32_t room = available < capacity ? capacity - available : 0;
		const uint32_t stored = bFull ? room : incoming;
		if (stored != 0)
		{
			ResourceAmounts gain;
			gain[order.eResource] = stored;
			m_pPlayerTeam->AddResources(gain);
		}
		if (bFull && m_pSFX != nullptr)
			m_pSFX->AddEventMessage(order.pszFullMessage, kWarningMessage);
		if (order.eResource == eResourceRareMinerals && stored != 0)
			AddToPlayStatistic(PlayStatistic::kRareMineralsCollected, static_cast<int32_t>(stored));
	}
}
