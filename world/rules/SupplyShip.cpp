/*
 * Draws the offers of a supply ship at random, prices them, and tells what each kind delivers.
 * GenerateOffers picks the types and hands each to AddOffer with the cost GenerateOfferCost has
 * just drawn for it; callers then find offers by an index that counts from 1. What an offer
 * delivers follows from its type alone: resources and unit counts are fixed, while the contents of
 * a weapon crate are drawn only when GetEquipmentTransfer is called. All the randomness comes from
 * Rand(), so adding, dropping or reordering a draw changes what the later draws are used for.
 */
#include "world/rules/SupplyShip.h"

#include "engine/KelvraLog.h"
#include "platform/Random.h"

namespace
{
	// The cast to unsigned keeps the masks and remainders taken from a draw from coming out
	// negative.
	uint32_t Draw() { return static_cast<uint32_t>(Rand()); }

	// From base to base + extra, each value as likely up to the bias of the draw.
	uint32_t BaseAndUpTo(uint32_t base, uint32_t extra) { return base + Draw() % (extra + 1); }

	// The unit offers' price in one of dirt, ice and sand, by variant.
	constexpr EResourceType kUnitOfferSoil[3] = {eResourceDirt, eResourceIce, eResourceSand};
	// The resource offers' price in one of dirt, sand and ice, by variant.
	constexpr EResourceType kResourceOfferSoil[3] = {eResourceDirt, eResourceSand, eResourceIce};

	// The warrior and scout offers: biomass and then one of three pairs of
	// extra resources by variant. Each extra amount is base + draw % modulus.
	struct ExtraCost
	{
		EResourceType eResource;
		// The smallest amount. The remainder stops one short of the modulus, so base 5 with
		// modulus 11 gives 5 to 15.
		uint32_t uiBase;
		uint32_t uiModulus; // 0: no second resource in this variant
	};

	// Both extras are charged together, on top of the biomass; they are not alternatives.
	struct PairedCost
	{
		ExtraCost first;
		ExtraCost second;
	};

	// Sets the amount rather than adding to it, so a second extra of the same resource would
	// replace the first.
	void AddExtra(ResourceAmounts& cost, const ExtraCost& extra)
	{
		// A zero modulus has to be skipped before the remainder is taken, as dividing by zero is
		// undefined. It also uses up no draw.
		if (extra.uiModulus != 0)
			cost[extra.eResource] = extra.uiBase + Draw() % extra.uiModulus;
	}

	// The row is the variant, 0 to 2. Variant 2, for example, costs 10 to 35 ice and 2 to 7 rare
	// minerals.
	constexpr PairedCost kWarriorCosts[3] = {
		{{eResourceStone, 5, 11}, {eResourceMinerals, 5, 15}},
		{{eResourceSand, 15, 21}, {eResourceMinerals, 5, 6}},
		{{eResourceIce, 10, 26}, {eResourceRareMinerals, 2, 6}},
	};
	// Not simply twice the single warrior's price: variant 0 asks 10 to 28 stone here against 5 to
	// 15 there.
	constexpr PairedCost kTwoWarriorsCosts[3] = {
		{{eResourceStone, 10, 19}, {eResourceMinerals, 8, 23}},
		{{eResourceSand, 28, 38}, {eResourceMinerals, 10, 13}},
		{{eResourceIce, 20, 46}, {eResourceRareMinerals, 5, 10}},
	};
	constexpr PairedCost kScoutCosts[3] = {
		{{eResourceStone, 3, 6}, {eResourceMinerals, 5, 11}},
		{{eResourceSand, 5, 11}, {eResourceMinerals, 5, 6}},
		{{eResourceIce, 5, 11}, {eResourceRareMinerals, 2, 6}},
	};
	// Variant 0 has one extra only, 10 to 30 minerals. Its second entry names minerals again, but
	// the zero modulus makes AddExtra leave the first amount alone.
	constexpr PairedCost kTwoScoutsCosts[3] = {
		{{eResourceMinerals, 10, 21}, {eResourceMinerals, 0, 0}},
		{{eResourceSand, 10, 19}, {eResourceMinerals, 10, 9}},
		{{eResourceIce, 10, 19}, {eResourceRareMinerals, 4, 11}},
	};

	// The engineer offers draw their extras with masks, not remainders.
	void AddEngineerExtras(ResourceAmounts& cost, uint32_t variant)
	{
		// One engineer and two pay the same extras; only their biomass differs. The variant is a
		// remainder of 3, so default stands for variant 2.
		switch (variant)
		{
		// The mask keeps 0 to 15, which makes this 5 to 20 minerals.
		case 0: cost[eResourceMinerals] = (Draw() & 15) + 5; break;
		case 1:
			cost[eResourceSand] = (Draw() & 15) + 10;
			cost[eResourceMinerals] = (Draw() & 7) + 8;
			break;
		default:
			cost[eResourceIce] = (Draw() & 15) + 10;
			cost[eResourceRareMinerals] = 4 + Draw() % 5;
			break;
		}
	}

	// ---- weapon crates --------------------------------------------------
	enum ECountRange : uint32_t
	{
		eOneOrTwo,
		eOneToThree,
		eNoneOrOne,
		eNoneToTwo,
	};

	// Takes exactly one draw for each named range, whatever count comes out.
	uint32_t DrawCount(ECountRange range)
	{
		switch (range)
		{
		case eOneOrTwo: return (Draw() & 1) + 1;
		case eOneToThree: return Draw() % 3 + 1;
		case eNoneOrOne: return Draw() & 1;
		case eNoneToTwo: return Draw() % 3;
		}
		return 0;
	}

	struct CrateSlot
	{
		EWeaponType eWeapon;
		ECountRange eRange;
	};

	struct CrateVariant
	{
		CrateSlot slots[4];
		// How many entries of slots are in use; those past it are only zero-filled and must not be
		// read as weapons.
		uint32_t uiSlotCount;
	};

	constexpr EWeaponType kPistol = eWeaponBlasterPistol;
	constexpr EWeaponType kScatterPistol = eWeaponBlasterScatterPistol;
	constexpr EWeaponType kRifle = eWeaponBlasterRifle;
	constexpr EWeaponType kLancer = eWeaponLancerRifle;
	constexpr EWeaponType kHeavyLancer = eWeaponHeavyLancerRifle;
	constexpr EWeaponType kScatterRifle = eWeaponHumanBlasterScatterRifle;
	constexpr EWeaponType kAutoCannon = eWeaponBlasterAutoCannon;
	constexpr EWeaponType kHeavyCannon = eWeaponBlasterHeavyCannon;
	constexpr EWeaponType kSniper = eWeaponLancerSniperRifle;

	// Three variants per crate type, light weapons to the small cache; the
	// light crate has only two, chosen by the parity of its draw.
	constexpr CrateVariant kCrates[5][3] = {
		{
			{{{kPistol, eOneToThree}, {kScatterPistol, eNoneToTwo}}, 2},
			{{{kPistol, eNoneOrOne}, {kScatterPistol, eOneToThree}}, 2},
			{{}, 0},
		},
		{
			{{{kRifle, eOneOrTwo}, {kLancer, eOneOrTwo}}, 2},
			{{{kRifle, eNoneOrOne}, {kLancer, eOneToThree}}, 2},
			{{{kScatterRifle, eOneToThree}, {kLancer, eOneOrTwo}}, 2},
		},
		{
			{{{kHeavyLancer, eOneOrTwo}, {kScatterRifle, eOneOrTwo}}, 2},
			{{{kAutoCannon, eOneOrTwo}, {kHeavyCannon, eOneOrTwo}}, 2},
			{{{kSniper, eOneToThree}, {kHeavyLancer, eOneOrTwo}}, 2},
		},
		{
			{{{kScatterPistol, eOneOrTwo}, {kScatterRifle, eOneOrTwo}, {kLancer, eOneOrTwo}, {kScatterRifle, eOneOrTwo}}, 4},
			{{{kLancer, eOneOrTwo}, {kHeavyLancer, eOneOrTwo}, {kScatterPistol, eOneOrTwo}, {kScatterRifle, eOneOrTwo}}, 4},
			{{{kScatterPistol, eOneToThree}, {kAutoCannon, eOneOrTwo}, {kHeavyLancer, eOneOrTwo}, {kSniper, eOneOrTwo}}, 4},
		},
		{
			{{{kScatterPistol, eOneOrTwo}, {kScatterRifle, eOneOrTwo}}, 2},
			{{{kLancer, eOneOrTwo}, {kScatterPistol, eOneOrTwo}}, 2},
			{{{kAutoCannon, eOneOrTwo}, {kHeavyLancer, eOneOrTwo}}, 2},
		},
	};
}

// Ordinary ships bring two to five random offers; a reinforcement ship brings its own offer and,
// one time in three, a random one beside it.
void CSupplyShip::GenerateOffers(bool bReinforcements)
{
	if (!bReinforcements)
	{
		// n is 3 to 6 and the loop starts at 1, so n - 1 offers are made: a draw ending in binary
		// 10 gives n = 5 and four offers.
		const uint32_t n = (Draw() & 3) + 3;
		for (uint32_t i = 1; i < n; ++i)
			AddRandomOffer();
		return;
	}
	AddOffer({eSupplyOfferReinforcements, GenerateOfferCost(eSupplyOfferReinforcements)});
	if (Draw() % 3 == 2)
		AddRandomOffer();
}

void CSupplyShip::AddRandomOffer()
{
	// The remainder is moved up by one, so types run from 1 to eSupplyOfferLastRandom and the
	// value 0 is never drawn. Each call draws afresh, so a type can come up again at another
	// price.
	const auto type = static_cast<ESupplyOfferType>(Draw() % eSupplyOfferLastRandom + 1);
	AddOffer({type, GenerateOfferCost(type)});
}

// GetOffer does the range check, which refuses 0 as well as an index past the end. Later offers
// move down by one: after offer 2 of 4 is removed, the former offer 3 answers to index 2, so
// indices and pointers obtained earlier must be looked up again.
bool CSupplyShip::RemoveOffer(uint32_t index)
{
	if (GetOffer(index) == nullptr)
		return false;
	m_vecOffers.erase(m_vecOffers.begin() + (index - 1));
	return true;
}

const SupplyOffer* CSupplyShip::GetOffer(uint32_t index) const
{
	// Index 0 needs its own test, since index - 1 would wrap around to a huge unsigned value.
	if (index == 0 || index > m_vecOffers.size())
		return nullptr;
	return &m_vecOffers[index - 1];
}

std::string CSupplyShip::GetOfferDescription(uint32_t index) const
{
	const SupplyOffer* pOffer = GetOffer(index);
	if (pOffer == nullptr)
		return "INDEX PROBLEM!";
	return GetOfferTypeDescription(pOffer->m_eType);
}

std::string CSupplyShip::GetOfferTypeDescription(ESupplyOfferType type)
{
	switch (type)
	{
	case eSupplyOfferWorker: return "Worker";
	case eSupplyOfferTwoWorkers: return "2x Worker";
	case eSupplyOfferThreeWorkers: return "3x Worker";
	case eSupplyOfferWarrior: return "Warrior";
	case eSupplyOfferTwoWarriors: return "2x Warrior";
	case eSupplyOfferScout: return "Scout";
	case eSupplyOfferTwoScouts: return "2x Scout";
	case eSupplyOfferEngineer: return "Engineer";
	case eSupplyOfferTwoEngineers: return "2x Engineer";
	case eSupplyOfferBiomass20: return "Biomass x20";
	case eSupplyOfferBiomass40: return "Biomass x40";
	case eSupplyOfferStone20: return "Stone x20";
	case eSupplyOfferStone40: return "Stone x40";
	case eSupplyOfferMinerals20: return "Minerals x20";
	case eSupplyOfferMinerals40: return "Minerals x40";
	case eSupplyOfferRareMinerals10: return "Rare Minerals x10";
	case eSupplyOfferRareMinerals20: return "Rare Minerals x20";
	case eSupplyOfferLightWeapons: return "Light weapons";
	case eSupplyOfferMediumWeapons: return "Medium weapons";
	case eSupplyOfferHeavyWeapons: return "Heavy weapons";
	case eSupplyOfferWeaponsCache: return "Weapons cache";
	case eSupplyOfferSmallWeaponCache: return "Small weapon cache";
	case eSupplyOfferReinforcements: return "Reinforcements";
	}
	return "";
}

ResourceAmounts CSupplyShip::GenerateOfferCost(ESupplyOfferType type)
{
	ResourceAmounts cost;
	// Every type draws its variant, whether its price has one or not.
	const uint32_t variant = Draw() % 3;
	switch (type)
	{
	case eSupplyOfferWorker:
		// Both ends are included: 10 to 40 biomass.
		cost[eResourceBiomass] = BaseAndUpTo(10, 30);
		cost[kUnitOfferSoil[variant]] = (Draw() & 15) + 5;
		break;
	case eSupplyOfferTwoWorkers:
		cost[eResourceBiomass] = BaseAndUpTo(20, 50);
		cost[kUnitOfferSoil[variant]] = 7 + Draw() % 24;
		break;
	case eSupplyOfferThreeWorkers:
		cost[eResourceBiomass] = BaseAndUpTo(25, 95);
		cost[kUnitOfferSoil[variant]] = 10 + Draw() % 39;
		break;
	case eSupplyOfferWarrior:
	case eSupplyOfferTwoWarriors:
	case eSupplyOfferScout:
	case eSupplyOfferTwoScouts:
	{
		// The four types share one path: the inner switch draws the biomass and picks the table,
		// then the variant picks the row. Its default can only be the two scouts, as the outer
		// cases admit no other type.
		const PairedCost* pTable = nullptr;
		switch (type)
		{
		case eSupplyOfferWarrior:
			cost[eResourceBiomass] = BaseAndUpTo(20, 50);
			pTable = kWarriorCosts;
			break;
		case eSupplyOfferTwoWarriors:
			cost[eResourceBiomass] = BaseAndUpTo(40, 100);
			pTable = kTwoWarriorsCosts;
			break;
		case eSupplyOfferScout:
			cost[eResourceBiomass] = BaseAndUpTo(25, 20);
			pTable = kScoutCosts;
			break;
		default:
			cost[eResourceBiomass] = BaseAndUpTo(45, 45);
			pTable = kTwoScoutsCosts;
			break;
		}
		AddExtra(cost, pTable[variant].first);
		AddExtra(cost, pTable[variant].second);
		break;
	}
	case eSupplyOfferEngineer:
		cost[eResourceBiomass] = BaseAndUpTo(20, 25);
		AddEngineerExtras(cost, variant);
		break;
	case eSupplyOfferTwoEngineers:
		cost[eResourceBiomass] = BaseAndUpTo(40, 50);
		AddEngineerExtras(cost, variant);
		break;
	// Resource offers are paid in a single soil and never in biomass. Their table orders the soils
	// differently from the unit offers': variant 1 means sand here but ice there.
	case eSupplyOfferBiomass20:
	case eSupplyOfferStone40:
	case eSupplyOfferMinerals20: cost[kResourceOfferSoil[variant]] = BaseAndUpTo(50, 30); break;
	case eSupplyOfferBiomass40:
	case eSupplyOfferMinerals40: cost[kResourceOfferSoil[variant]] = BaseAndUpTo(80, 100); break;
	case eSupplyOfferStone20: cost[kResourceOfferSoil[variant]] = BaseAndUpTo(30, 50); break;
	case eSupplyOfferRareMinerals10: cost[kResourceOfferSoil[variant]] = BaseAndUpTo(50, 50); break;
	case eSupplyOfferRareMinerals20: cost[kResourceOfferSoil[variant]] = BaseAndUpTo(100, 100); break;
	// Weapon offers cost biomass alone, so the variant drawn above goes unused. It does not
	// foretell the crate's contents either, which GetEquipmentTransfer draws for itself.
	case eSupplyOfferLightWeapons:
	case eSupplyOfferSmallWeaponCache: cost[eResourceBiomass] = BaseAndUpTo(20, 40); break;
	case eSupplyOfferMediumWeapons: cost[eResourceBiomass] = BaseAndUpTo(40, 40); break;
	case eSupplyOfferHeavyWeapons: cost[eResourceBiomass] = BaseAndUpTo(60, 60); break;
	case eSupplyOfferWeaponsCache: cost[eResourceBiomass] = BaseAndUpTo(40, 80); break;
	// Reinforcements have no price set, though asking for their cost still uses up the variant's
	// draw.
	case eSupplyOfferReinforcements: break;
	}
	return cost;
}

ResourceAmounts CSupplyShip::GetResourceTransfer(ESupplyOfferType type)
{
	ResourceAmounts amounts;
	switch (type)
	{
	case eSupplyOfferBiomass20: amounts[eResourceBiomass] = 20; break;
	case eSupplyOfferBiomass40: amounts[eResourceBiomass] = 40; break;
	case eSupplyOfferStone20: amounts[eResourceStone] = 20; break;
	case eSupplyOfferStone40: amounts[eResourceStone] = 40; break;
	case eSupplyOfferMinerals20: amounts[eResourceMinerals] = 20; break;
	case eSupplyOfferMinerals40: amounts[eResourceMinerals] = 40; break;
	case eSupplyOfferRareMinerals10: amounts[eResourceRareMinerals] = 10; break;
	case eSupplyOfferRareMinerals20: amounts[eResourceRareMinerals] = 20; break;
	// Units, weapons and reinforcements carry no resources, so nothing is set for them.
	default: break;
	}
	return amounts;
}

// Every call draws the contents anew, so a delivery should call it once and keep the result; a
// second call may give other weapons.
std::vector<WeaponCountPair> CSupplyShip::GetEquipmentTransfer(ESupplyOfferType type)
{
	if (!IsEquipmentOffer(type))
	{
		CKelvraLog::GetInstance()->Error("GetEquipmentTransfer called for non-equipment type offer");
		return {};
	}
	// The light crate's third row is empty; taking only the lowest bit keeps the variant to 0 or 1
	// and off that row.
	const uint32_t variant = type == eSupplyOfferLightWeapons ? Draw() & 1 : Draw() % 3;
	// The row is the type's distance from eSupplyOfferLightWeapons, so the crate types must stay
	// consecutive in the enumeration and in the order of the rows of kCrates. A new crate type
	// needs a row of its own.
	const CrateVariant& crate = kCrates[type - eSupplyOfferLightWeapons][variant];
	std::vector<WeaponCountPair> weapons;
	// A pair may have a count of 0, where the range allows none, and a weapon may come in two
	// pairs, like the scatter rifle in the first variant of the weapons cache. Users of the list
	// have to cope with both.
	for (uint32_t slot = 0; slot < crate.uiSlotCount; ++slot)
		weapons.push_back({crate.slots[slot].eWeapon, DrawCount(crate.slots[slot].eRange)});
	return weapons;
}

uint32_t CSupplyShip::GetUnitsDelivered(ESupplyOfferType type)
{
	switch (type)
	{
	case eSupplyOfferWorker:
	case eSupplyOfferWarrior:
	case eSupplyOfferScout:
	case eSupplyOfferEngineer: return 1;
	case eSupplyOfferTwoWorkers:
	case eSupplyOfferTwoWarriors:
	case eSupplyOfferTwoScouts:
	case eSupplyOfferTwoEngineers:
	case eSupplyOfferReinforcements: return 2;
	case eSupplyOfferThreeWorkers: return 3;
	// Resource and weapon offers bring no units.
	default: return 0;
	}
}
