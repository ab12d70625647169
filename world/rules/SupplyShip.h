#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "units/stats/WeaponTypes.h"
#include "world/ResourceAmounts.h"

// What a supply-ship offer delivers. The numbers are the order in which the
// game lists them; random offers are drawn from 1 to 22, and only a ship
// that comes to a player short of units brings the free reinforcements.
enum ESupplyOfferType : uint32_t
{
	eSupplyOfferWorker = 1,
	eSupplyOfferTwoWorkers = 2,
	eSupplyOfferThreeWorkers = 3,
	eSupplyOfferWarrior = 4,
	eSupplyOfferTwoWarriors = 5,
	eSupplyOfferScout = 6,
	eSupplyOfferTwoScouts = 7,
	eSupplyOfferEngineer = 8, // the support unit
	eSupplyOfferTwoEngineers = 9,
	eSupplyOfferBiomass20 = 10,
	eSupplyOfferBiomass40 = 11,
	eSupplyOfferStone20 = 12,
	eSupplyOfferStone40 = 13,
	eSupplyOfferMinerals20 = 14,
	eSupplyOfferMinerals40 = 15,
	eSupplyOfferRareMinerals10 = 16,
	eSupplyOfferRareMinerals20 = 17,
	eSupplyOfferLightWeapons = 18,
	eSupplyOfferMediumWeapons = 19,
	eSupplyOfferHeavyWeapons = 20,
	eSupplyOfferWeaponsCache = 21,
	eSupplyOfferSmallWeaponCache = 22,
	eSupplyOfferReinforcements = 23,

	eSupplyOfferLastRandom = eSupplyOfferSmallWeaponCache,
	eSupplyOfferLast = eSupplyOfferReinforcements,
};

constexpr bool IsUnitOffer(uint32_t type)
{
	return (type >= eSupplyOfferWorker && type <= eSupplyOfferTwoEngineers) || type == eSupplyOfferReinforcements;
}
constexpr bool IsResourceOffer(uint32_t type)
{
	return type >= eSupplyOfferBiomass20 && type <= eSupplyOfferRareMinerals20;
}
constexpr bool IsEquipmentOffer(uint32_t type)
{
	return type >= eSupplyOfferLightWeapons && type <= eSupplyOfferSmallWeaponCache;
}

struct SupplyOffer
{
	ESupplyOfferType m_eType = eSupplyOfferWorker;
	ResourceAmounts m_Cost;
};

// One kind of weapon in a crate. A count of 0 delivers nothing.
struct WeaponCountPair
{
	EWeaponType m_eWeapon = eWeaponUnarmed;
	uint32_t m_uiCount = 0;
};

// One visit of the supply ship: its offers in the order they were made.
// The rules object holds the current visit; the game screen shares it while
// it lists the offers, and takes out an offer once it has been traded.
class CSupplyShip
{
public:
	// Without reinforcements, 2 to 5 random offers. With them, the free
	// Reinforcements offer and sometimes one random offer after it.
	void GenerateOffers(bool bReinforcements);
	// A random offer of a type from 1 to 22 with its random price.
	void AddRandomOffer();
	void AddOffer(const SupplyOffer& offer) { m_vecOffers.push_back(offer); }
	// 1-based, as the offers are shown; false for an index that names no
	// offer.
	bool RemoveOffer(uint32_t index);

	const std::vector<SupplyOffer>& GetOffers() const { return m_vecOffers; }
	uint32_t GetOfferCount() const { return static_cast<uint32_t>(m_vecOffers.size()); }
	// 1-based; null for an index that names no offer.
	const SupplyOffer* GetOffer(uint32_t index) const;

	// 1-based. "INDEX PROBLEM!" for an index that names no offer, an empty
	// text for an offer of an unknown type.
	std::string GetOfferDescription(uint32_t index) const;
	// The description of an offer type; empty for an unknown type.
	static std::string GetOfferTypeDescription(ESupplyOfferType type);

	// The random price of an offer of the type; nothing for the free
	// reinforcements or an unknown type.
	static ResourceAmounts GenerateOfferCost(ESupplyOfferType type);
	// What a resource offer delivers; nothing for any other type.
	static ResourceAmounts GetResourceTransfer(ESupplyOfferType type);
	// The random contents of a weapon crate. Any other type is a mistake of
	// the caller: an Error entry and an empty crate.
	static std::vector<WeaponCountPair> GetEquipmentTransfer(ESupplyOfferType type);
	// How many units a unit offer beams down; 0 for any other type.
	static uint32_t GetUnitsDelivered(ESupplyOfferType type);

private:
	std::vector<SupplyOffer> m_vecOffers;
};
