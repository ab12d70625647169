/*
 * Runs the supply ship's visits tick by tick and carries out the trades made with it.
 * UpdateSupplyShip counts down the current state and, as a visit ends, builds the offers of the
 * next one in m_spSupplyShip. ExecuteSupplyShipTrade reads an offer from that same object, checks
 * the whole price, delivers the goods and only then charges the team. Unit offers go through
 * DeliverUnits, whose failure ends the trade before payment.
 */
#include <algorithm>
#include <vector>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/Random.h"
#include "units/manager/EntityManager.h"
#include "world/SFXInterface.h"
#include "world/rules/GameLogic.h"
#include "world/rules/SupplyShip.h"
#include "world/rules/Team.h"

namespace
{
	constexpr uint32_t kPlainMessage = 0;
	constexpr uint32_t kInformationMessage = 1;
	constexpr uint32_t kWarningMessage = 2;

	// Ticks of each state, less the tick of the change itself.
	constexpr uint32_t kArrivingTicks = 74;
	constexpr uint32_t kDockedTicks = 449;
	constexpr uint32_t kLeavingTicks = 74;
	// A full count, unlike the three above: UpdateSupplyShip takes one off after setting it.
	constexpr uint32_t kQuickReturnTicks = 150;

	// The order in which a trade's price is taken.
	constexpr EResourceType kSpendOrder[kResourceTypeCount] = {
		eResourceBiomass, eResourceDirt, eResourceSand, eResourceIce,
		eResourceMinerals, eResourceRareMinerals, eResourceStone,
	};
}

void CGameLogic::PostEventMessage(const std::string& text, uint32_t kind)
{
	// Without a sound and message interface the text is dropped, so the rules can run without one.
	if (m_pSFX != nullptr)
		m_pSFX->AddEventMessage(text, kind);
}

void CGameLogic::UpdateSupplyShip()
{
	// The state changes only on a tick that finds the countdown at 0, so a stored 74 makes a state
	// last 75 ticks.
	if (m_uiSupplyShipCountdown > 0)
	{
		--m_uiSupplyShipCountdown;
		return;
	}

	// Corpses are still among the player's entities and must not count. Without an entity manager
	// the count stays 0.
	uint32_t livingUnits = 0;
	if (m_pEntityManager != nullptr)
		for (const auto& spEntity : m_pEntityManager->GetPlayerEntities())
			if (!spEntity->IsDead())
				++livingUnits;
	const bool bFewUnits = livingUnits < kFewPlayerUnits;

	switch (m_uiSupplyShipState)
	{
	case eSupplyShipAway:
		m_uiSupplyShipState = eSupplyShipArriving;
		m_uiSupplyShipCountdown = kArrivingTicks;
		break;
	case eSupplyShipArriving:
		m_uiSupplyShipState = eSupplyShipDocked;
		m_uiSupplyShipCountdown = kDockedTicks;
		break;
	case eSupplyShipDocked:
		m_uiSupplyShipState = eSupplyShipLeaving;
		m_uiSupplyShipCountdown = kLeavingTicks;
		break;
	// Reached from the leaving state. A new object replaces the old visit, so whoever still shares
	// the old one keeps its list unchanged.
	default:
		// The next visit is settled as the ship leaves.
		m_spSupplyShip = std::make_shared<CSupplyShip>();
		// The remainder is 0 to 2700, so an ordinary absence is 900 to 3600 ticks.
		m_uiSupplyShipCountdown = bFewUnits ? kQuickReturnTicks : 900 + static_cast<uint32_t>(Rand()) % 2701;
		m_spSupplyShip->GenerateOffers(bFewUnits);
		m_uiSupplyShipState = eSupplyShipAway;
		// This tick counts as the first of the absence: 150 is stored as 149, and the ship starts
		// arriving on the 150th tick from now.
		--m_uiSupplyShipCountdown;
		break;
	}
}

bool CGameLogic::ExecuteSupplyShipTrade(uint32_t index, CTeam& team)
{
	if (!m_spSupplyShip)
		return false;
	const SupplyOffer* pOffer = m_spSupplyShip->GetOffer(index);
	if (pOffer == nullptr)
	{
		CKelvraLog::GetInstance()->Error(
			FormatString("ExecuteSupplyShipTrade called with offer %u of %u", index, m_spSupplyShip->GetOfferCount()));
		return false;
	}
	// A copy: the offer list may change while the trade is delivered.
	const SupplyOffer offer = *pOffer;

	// Every resource is checked before anything is delivered, so a price that fails on its last
	// resource leaves no goods behind.
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		if (offer.m_Cost[resource] > team.GetAvailableAmount(static_cast<EResourceType>(resource)))
		{
			PostEventMessage("Insufficient funds for supplyship trade", kWarningMessage);
			return false;
		}

	if (IsResourceOffer(offer.m_eType))
	{
		AddResources(CSupplyShip::GetResourceTransfer(offer.m_eType));
		PostEventMessage("Resource trade complete", kInformationMessage);
	}
	else if (IsEquipmentOffer(offer.m_eType))
	{
		// The crate's contents are drawn at random, so they are fetched once and that one result
		// is used throughout.
		for (const WeaponCountPair& pair : CSupplyShip::GetEquipmentTransfer(offer.m_eType))
		{
			if (pair.m_uiCount == 0)
				continue;
			team.AddEquipment(pair.m_eWeapon, pair.m_uiCount);
			const std::string& name = LookupWeaponTypeDefinition(pair.m_eWeapon).m_strName;
			PostEventMessage(FormatString("%s (x%u) added to equipment store", name.c_str(), pair.m_uiCount),
			                 kPlainMessage);
		}
	}
	else if (IsUnitOffer(offer.m_eType))
	{
		if (!DeliverUnits(offer.m_eType))
			return false;
	}
	else
	{
		CKelvraLog::GetInstance()->Error(
			FormatString("ExecuteSupplyShipTrade called for an offer of unknown type %u", offer.m_eType));
		return false;
	}

	// Payment comes last, so the early returns above cost the team nothing.
	for (const EResourceType resource : kSpendOrder)
		if (offer.m_Cost[resource] != 0)
			team.Spend(resource, offer.m_Cost[resource]);
	// The traded offer is still in the list; taking it out is left to the caller.
	return true;
}

bool CGameLogic::DeliverUnits(ESupplyOfferType type)
{
	if (m_pEntityManager == nullptr)
	{
		CKelvraLog::GetInstance()->Error("ExecuteSupplyShipTrade: no entity manager to beam units down");
		return false;
	}
	CEntityManager& manager = *m_pEntityManager;

	// A point takes a unit when a unit can stand there and nobody stands
	// there but a corpse, which is cleared away first. A point listed twice
	// is still one point.
	std::vector<EntityPos> freePoints;
	for (const EntityPos& pos : m_lstFriendlySpawnPoints)
	{
		if (!manager.IsStandablePosition(pos))
			continue;
		const ICharacterEntity* pThere = manager.GetEntityPointer(pos);
		if (pThere != nullptr && !pThere->IsDead())
			continue;
		// With a point listed twice, the second unit would find the first one standing there and
		// clear it away like a corpse.
		if (std::find(freePoints.begin(), freePoints.end(), pos) == freePoints.end())
			freePoints.push_back(pos);
	}

	const uint32_t wanted = CSupplyShip::GetUnitsDelivered(type);
	// Checked before the first corpse is cleared or unit spawned: with 2 wanted and 1 free point,
	// nothing changes.
	if (freePoints.size() < wanted)
	{
		PostEventMessage("Not enough space to beam down reinforcements", kWarningMessage);
		return false;
	}

	uint32_t delivered = 0;
	for (uint32_t i = 0; i < wanted; ++i)
	{
		const EntityPos& pos = freePoints[i];
		// The filter above let through only empty points and corpses, so whatever stands here is
		// dead.
		if (manager.IsPositionOccupied(pos))
		{
			manager.GetEntityContainer().RemoveEntity(pos);
			manager.RemoveEntity(pos, true);
		}
		bool bSpawned = false;
		switch (type)
		{
		case eSupplyOfferWarrior:
		case eSupplyOfferTwoWarriors: bSpawned = manager.SpawnAlienWarrior(pos); break;
		case eSupplyOfferScout:
		case eSupplyOfferTwoScouts: bSpawned = manager.SpawnAlienScout(pos); break;
		case eSupplyOfferEngineer:
		case eSupplyOfferTwoEngineers: bSpawned = manager.SpawnAlienSupport(pos); break;
		// Takes the worker offers and the free reinforcements, which arrive as workers.
		default: bSpawned = manager.SpawnAlienWorker(pos.x, pos.y, pos.z); break;
		}
		if (bSpawned)
			++delivered;
	}

	if (delivered < wanted)
		CKelvraLog::GetInstance()->Error(
			FormatString("ExecuteSupplyShipTrade beamed down %u of %u units", delivered, wanted));
	// Nothing delivered, nothing charged.
	if (delivered == 0)
		return false;
	PostEventMessage("Reinforcements have arrived", kInformationMessage);
	return true;
}
