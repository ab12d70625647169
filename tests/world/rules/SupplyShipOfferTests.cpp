/*
 * Checks how CSupplyShip makes offers and what each offer type delivers. The price and crate tests
 * seed the shared random generator, take its first value to learn which variant will come up, then
 * seed it again with the same number before the call under test, so the outcome can be looked up
 * in a table. They collect results over many seeds, which lets them demand that the ends of a
 * price range and each possible crate count really occur. The remaining tests cover offer lists,
 * one-based indexing, descriptions, resource and unit deliveries, and the error logged for offers
 * that hold no weapons.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "platform/Random.h"
#include "world/rules/SupplyShip.h"

namespace
{
	// One resource of a price. Both bounds are inclusive, and the price test expects each of them
	// to be reached.
	struct CostPart
	{
		EResourceType eResource;
		uint32_t uiMin;
		uint32_t uiMax;
	};

	// One way a price can come out: the resources it names, each within its
	// range, and nothing of any other resource.
	struct CostVariant
	{
		std::vector<CostPart> parts;
	};

	// The expected price of one offer type. A list with a single entry tells the tests to use
	// entry 0 whatever the variant draw says; otherwise the draw modulo 3 is the index, so there
	// must be three entries.
	struct CostCase
	{
		ESupplyOfferType eType;
		std::vector<CostVariant> variants; // by the variant draw, 0 to 2; one entry when the draw picks nothing
	};

	constexpr EResourceType B = eResourceBiomass;
	constexpr EResourceType D = eResourceDirt;
	constexpr EResourceType S = eResourceSand;
	constexpr EResourceType I = eResourceIce;
	constexpr EResourceType St = eResourceStone;
	constexpr EResourceType M = eResourceMinerals;
	constexpr EResourceType R = eResourceRareMinerals;

	// Unit offers take their soil as dirt, ice, sand by variant; resource
	// offers as dirt, sand, ice.
	std::vector<CostVariant> UnitSoil(uint32_t bMin, uint32_t bMax, uint32_t sMin, uint32_t sMax)
	{
		// UnitSoil(10, 40, 5, 20), for example, makes variant 1 cost 10 to 40 biomass plus 5 to 20
		// ice. Biomass has the same range in each variant; only the soil changes.
		return {{{{B, bMin, bMax}, {D, sMin, sMax}}}, {{{B, bMin, bMax}, {I, sMin, sMax}}},
		        {{{B, bMin, bMax}, {S, sMin, sMax}}}};
	}
	std::vector<CostVariant> ResourceSoil(uint32_t sMin, uint32_t sMax)
	{
		return {{{{D, sMin, sMax}}}, {{{S, sMin, sMax}}}, {{{I, sMin, sMax}}}};
	}
	// Only the biomass range is a parameter. The mineral, sand, ice and rare mineral ranges are
	// the same for one engineer as for two.
	std::vector<CostVariant> Engineer(uint32_t bMin, uint32_t bMax)
	{
		return {{{{B, bMin, bMax}, {M, 5, 20}}},
		        {{{B, bMin, bMax}, {S, 10, 25}, {M, 8, 15}}},
		        {{{B, bMin, bMax}, {I, 10, 25}, {R, 4, 8}}}};
	}
	// A single entry, since the price has the same shape whichever variant is drawn.
	std::vector<CostVariant> Biomass(uint32_t bMin, uint32_t bMax) { return {{{{B, bMin, bMax}}}}; }

	// Every offer type's price, as the player sees it in the offer list.
	const std::vector<CostCase> kCostCases = {
		{eSupplyOfferWorker, UnitSoil(10, 40, 5, 20)},
		{eSupplyOfferTwoWorkers, UnitSoil(20, 70, 7, 30)},
		{eSupplyOfferThreeWorkers, UnitSoil(25, 120, 10, 48)},
		{eSupplyOfferWarrior,
		 {{{{B, 20, 70}, {St, 5, 15}, {M, 5, 19}}}, {{{B, 20, 70}, {S, 15, 35}, {M, 5, 10}}},
		  {{{B, 20, 70}, {I, 10, 35}, {R, 2, 7}}}}},
		{eSupplyOfferTwoWarriors,
		 {{{{B, 40, 140}, {St, 10, 28}, {M, 8, 30}}}, {{{B, 40, 140}, {S, 28, 65}, {M, 10, 22}}},
		  {{{B, 40, 140}, {I, 20, 65}, {R, 5, 14}}}}},
		{eSupplyOfferScout,
		 {{{{B, 25, 45}, {St, 3, 8}, {M, 5, 15}}}, {{{B, 25, 45}, {S, 5, 15}, {M, 5, 10}}},
		  {{{B, 25, 45}, {I, 5, 15}, {R, 2, 7}}}}},
		{eSupplyOfferTwoScouts,
		 {{{{B, 45, 90}, {M, 10, 30}}}, {{{B, 45, 90}, {S, 10, 28}, {M, 10, 18}}},
		  {{{B, 45, 90}, {I, 10, 28}, {R, 4, 14}}}}},
		{eSupplyOfferEngineer, Engineer(20, 45)},
		{eSupplyOfferTwoEngineers, Engineer(40, 90)},
		{eSupplyOfferBiomass20, ResourceSoil(50, 80)},
		{eSupplyOfferBiomass40, ResourceSoil(80, 180)},
		{eSupplyOfferStone20, ResourceSoil(30, 80)},
		{eSupplyOfferStone40, ResourceSoil(50, 80)},
		{eSupplyOfferMinerals20, ResourceSoil(50, 80)},
		{eSupplyOfferMinerals40, ResourceSoil(80, 180)},
		{eSupplyOfferRareMinerals10, ResourceSoil(50, 100)},
		{eSupplyOfferRareMinerals20, ResourceSoil(100, 200)},
		{eSupplyOfferLightWeapons, Biomass(20, 60)},
		{eSupplyOfferMediumWeapons, Biomass(40, 80)},
		{eSupplyOfferHeavyWeapons, Biomass(60, 120)},
		{eSupplyOfferWeaponsCache, Biomass(40, 120)},
		{eSupplyOfferSmallWeaponCache, Biomass(20, 60)},
		{eSupplyOfferReinforcements, {{}}},
	};

	// Lists the amounts in resource index order for failure messages, so a position in the text is
	// the resource's number.
	std::string Describe(const ResourceAmounts& amounts)
	{
		std::string text;
		for (uint32_t r = 0; r < kResourceTypeCount; ++r)
			text += std::to_string(amounts[r]) + " ";
		return text;
	}

	// Each seed's price is checked against its variant's ranges while the extremes are recorded;
	// after the last seed the extremes must equal the table's bounds. That way a range in the
	// generator that is too narrow fails as well as one that is too wide.
	TEST(SupplyShipOfferTests, EveryPriceFollowsItsVariantAndSpansItsRanges)
	{
		for (const CostCase& c : kCostCases)
		{
			// The lowest and highest amount seen per variant and resource.
			std::map<std::pair<size_t, uint32_t>, std::pair<uint32_t, uint32_t>> seen;
			for (uint32_t seed = 1; seed <= 3000; ++seed)
			{
				SRand(seed);
				const uint32_t variant = static_cast<uint32_t>(Rand()) % 3;
				// Reading the variant used up the first random value, so the seed is set again to
				// let GenerateOfferCost draw that same value itself.
				SRand(seed);
				const ResourceAmounts cost = CSupplyShip::GenerateOfferCost(c.eType);
				const size_t index = c.variants.size() == 1 ? 0 : variant;
				// Serves as a set of marks, not as amounts: 1 stands for a resource the variant
				// names, and those left at 0 must cost nothing.
				ResourceAmounts expectedShape;
				for (const CostPart& part : c.variants[index].parts)
				{
					const uint32_t amount = cost[part.eResource];
					ASSERT_GE(amount, part.uiMin) << "type " << c.eType << ": " << Describe(cost);
					ASSERT_LE(amount, part.uiMax) << "type " << c.eType << ": " << Describe(cost);
					expectedShape[part.eResource] = 1;
					// try_emplace stores the amount as both lowest and highest the first time and
					// leaves an existing entry alone, so the min and max below work in either
					// case.
					auto& range = seen.try_emplace({index, part.eResource}, amount, amount).first->second;
					range.first = std::min(range.first, amount);
					range.second = std::max(range.second, amount);
				}
				for (uint32_t r = 0; r < kResourceTypeCount; ++r)
				{
					if (expectedShape[r] == 0)
					{
						ASSERT_EQ(cost[r], 0u) << "type " << c.eType << ": " << Describe(cost);
					}
				}
			}
			for (size_t index = 0; index < c.variants.size(); ++index)
				for (const CostPart& part : c.variants[index].parts)
				{
					// at() throws if a variant never came up in the 3000 seeds, so an unvisited
					// variant cannot pass unnoticed.
					const auto range = seen.at({index, part.eResource});
					EXPECT_EQ(range.first, part.uiMin) << "type " << c.eType << " resource " << part.eResource;
					EXPECT_EQ(range.second, part.uiMax) << "type " << c.eType << " resource " << part.eResource;
				}
		}
	}

	// Pins how many random values a price uses up, because an extra or missing draw would shift
	// everything drawn afterwards from the same seed.
	TEST(SupplyShipOfferTests, EveryPriceDrawsItsVariantEvenWhenItHasNone)
	{
		// One draw for the variant and one per resource of the price.
		for (const CostCase& c : kCostCases)
			for (uint32_t seed = 1; seed <= 3; ++seed)
			{
				SRand(seed);
				const uint32_t variant = static_cast<uint32_t>(Rand()) % 3;
				// A worker price names two resources, so it takes 1 + 2 = 3 draws. Reinforcements
				// have one variant with no parts and still take 1.
				const size_t draws = 1 + c.variants[c.variants.size() == 1 ? 0 : variant].parts.size();
				SRand(seed);
				CSupplyShip::GenerateOfferCost(c.eType);
				// The value following the price must equal the one that follows the same number of
				// plain draws from the same seed.
				const int next = Rand();
				SRand(seed);
				for (size_t i = 0; i < draws; ++i)
					Rand();
				EXPECT_EQ(next, Rand()) << "type " << c.eType;
			}
	}

	TEST(SupplyShipOfferTests, OffersWithoutReinforcementsAreTwoToFiveRandomOnes)
	{
		std::set<uint32_t> counts;
		std::set<uint32_t> types;
		for (uint32_t seed = 1; seed <= 500; ++seed)
		{
			SRand(seed);
			CSupplyShip ship;
			ship.GenerateOffers(false);
			counts.insert(ship.GetOfferCount());
			for (const SupplyOffer& offer : ship.GetOffers())
			{
				types.insert(offer.m_eType);
				EXPECT_NE(offer.m_eType, eSupplyOfferReinforcements);
			}
		}
		EXPECT_EQ(counts, (std::set<uint32_t>{2, 3, 4, 5}));
		// Twenty-two different values with lowest 1 and highest 22 can only be the whole run from
		// 1 to 22, so these three checks together prove that each random type turns up.
		EXPECT_EQ(types.size(), 22u);
		EXPECT_EQ(*types.begin(), 1u);
		EXPECT_EQ(*types.rbegin(), 22u);
	}

	TEST(SupplyShipOfferTests, AShipForAPlayerShortOfUnitsBringsFreeReinforcementsFirst)
	{
		std::set<uint32_t> counts;
		for (uint32_t seed = 1; seed <= 300; ++seed)
		{
			SRand(seed);
			CSupplyShip ship;
			ship.GenerateOffers(true);
			// Stops the test before the first offer is read from an empty list.
			ASSERT_GE(ship.GetOfferCount(), 1u);
			counts.insert(ship.GetOfferCount());
			EXPECT_EQ(ship.GetOffers()[0].m_eType, eSupplyOfferReinforcements);
			EXPECT_TRUE(ship.GetOffers()[0].m_Cost.IsEmpty());
			if (ship.GetOfferCount() == 2)
			{
				EXPECT_LE(ship.GetOffers()[1].m_eType, eSupplyOfferLastRandom);
			}
		}
		// Both lengths must occur over the seeds: reinforcements alone, and reinforcements with
		// one random offer.
		EXPECT_EQ(counts, (std::set<uint32_t>{1, 2}));
	}

	TEST(SupplyShipOfferTests, DescriptionsByOneBasedIndex)
	{
		CSupplyShip ship;
		// Adding the types in ascending order makes each offer's one-based index equal its type
		// value, so the description table below doubles as a check of the enumerator order.
		for (uint32_t type = 1; type <= eSupplyOfferLast; ++type)
			ship.AddOffer({static_cast<ESupplyOfferType>(type), {}});
		// This type lies one past the last enumerator but sits at a valid index, so the lookup
		// gets past the index check and has to cope with the type itself.
		ship.AddOffer({static_cast<ESupplyOfferType>(24), {}});
		const char* const kDescriptions[] = {
			"Worker", "2x Worker", "3x Worker", "Warrior", "2x Warrior", "Scout", "2x Scout", "Engineer",
			"2x Engineer", "Biomass x20", "Biomass x40", "Stone x20", "Stone x40", "Minerals x20",
			"Minerals x40", "Rare Minerals x10", "Rare Minerals x20", "Light weapons", "Medium weapons",
			"Heavy weapons", "Weapons cache", "Small weapon cache", "Reinforcements", "",
		};
		for (uint32_t index = 1; index <= 24; ++index)
			EXPECT_EQ(ship.GetOfferDescription(index), kDescriptions[index - 1]) << index;
		// With 24 offers, 25 and 0 are the nearest indices outside the valid range on either side.
		EXPECT_EQ(ship.GetOfferDescription(25), "INDEX PROBLEM!");
		EXPECT_EQ(ship.GetOfferDescription(0), "INDEX PROBLEM!");
	}

	TEST(SupplyShipOfferTests, RemovingAnOfferByOneBasedIndex)
	{
		CSupplyShip ship;
		ship.AddOffer({eSupplyOfferWorker, {}});
		ship.AddOffer({eSupplyOfferScout, {}});
		ship.AddOffer({eSupplyOfferStone40, {}});
		// The list holds three offers, so 0 and 4 lie just outside it and must leave it unchanged.
		EXPECT_FALSE(ship.RemoveOffer(0));
		EXPECT_FALSE(ship.RemoveOffer(4));
		// Index 2 is the scout. Read as zero-based it would remove the stone offer instead, which
		// the checks below would catch.
		EXPECT_TRUE(ship.RemoveOffer(2));
		ASSERT_EQ(ship.GetOfferCount(), 2u);
		EXPECT_EQ(ship.GetOffers()[0].m_eType, eSupplyOfferWorker);
		EXPECT_EQ(ship.GetOffers()[1].m_eType, eSupplyOfferStone40);
	}

	TEST(SupplyShipOfferTests, ResourceOffersDeliverTheirAmount)
	{
		const struct
		{
			ESupplyOfferType eType;
			EResourceType eResource;
			uint32_t uiAmount;
		} kTransfers[] = {
			{eSupplyOfferBiomass20, B, 20},  {eSupplyOfferBiomass40, B, 40},      {eSupplyOfferStone20, St, 20},
			{eSupplyOfferStone40, St, 40},   {eSupplyOfferMinerals20, M, 20},     {eSupplyOfferMinerals40, M, 40},
			{eSupplyOfferRareMinerals10, R, 10}, {eSupplyOfferRareMinerals20, R, 20},
		};
		// Whole sets of amounts are compared, so an unexpected amount of another resource fails
		// too.
		for (const auto& t : kTransfers)
			EXPECT_EQ(CSupplyShip::GetResourceTransfer(t.eType), AmountsOf(t.eResource, t.uiAmount)) << t.eType;
		for (const ESupplyOfferType type : {eSupplyOfferWorker, eSupplyOfferLightWeapons, eSupplyOfferReinforcements})
			EXPECT_TRUE(CSupplyShip::GetResourceTransfer(type).IsEmpty()) << type;
	}

	TEST(SupplyShipOfferTests, UnitOffersBeamDownTheirCount)
	{
		// Indexed by the type's value, starting at 0, which is no offer. Types 1 to 3 are the
		// worker offers and type 23, the last, is reinforcements with two units. The loop runs up
		// to eSupplyOfferLast, so a new type needs an entry here or the read runs past the end.
		const uint32_t kCounts[] = {0, 1, 2, 3, 1, 2, 1, 2, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
		for (uint32_t type = 0; type <= eSupplyOfferLast; ++type)
			EXPECT_EQ(CSupplyShip::GetUnitsDelivered(static_cast<ESupplyOfferType>(type)), kCounts[type]) << type;
	}

	// ---- weapon crates ------------------------------------------------------

	enum ECount
	{
		k1to2,
		k1to3,
		k0to1,
		k0to2,
	};

	// One slot of a crate: the weapon expected there and the range its count is drawn from.
	struct CratePart
	{
		EWeaponType eWeapon;
		ECount eCount;
	};

	// The crate contents of one offer type, first by variant and then by slot. Light weapons have
	// two variants, the others three.
	struct CrateCase
	{
		ESupplyOfferType eType;
		std::vector<std::vector<CratePart>> variants;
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

	// Slot order matters, and a weapon may appear twice: the first weapons cache variant has the
	// scatter rifle in its second and fourth slots, each with its own count.
	const std::vector<CrateCase> kCrateCases = {
		{eSupplyOfferLightWeapons,
		 {{{kPistol, k1to3}, {kScatterPistol, k0to2}}, {{kPistol, k0to1}, {kScatterPistol, k1to3}}}},
		{eSupplyOfferMediumWeapons,
		 {{{kRifle, k1to2}, {kLancer, k1to2}}, {{kRifle, k0to1}, {kLancer, k1to3}},
		  {{kScatterRifle, k1to3}, {kLancer, k1to2}}}},
		{eSupplyOfferHeavyWeapons,
		 {{{kHeavyLancer, k1to2}, {kScatterRifle, k1to2}}, {{kAutoCannon, k1to2}, {kHeavyCannon, k1to2}},
		  {{kSniper, k1to3}, {kHeavyLancer, k1to2}}}},
		{eSupplyOfferWeaponsCache,
		 {{{kScatterPistol, k1to2}, {kScatterRifle, k1to2}, {kLancer, k1to2}, {kScatterRifle, k1to2}},
		  {{kLancer, k1to2}, {kHeavyLancer, k1to2}, {kScatterPistol, k1to2}, {kScatterRifle, k1to2}},
		  {{kScatterPistol, k1to3}, {kAutoCannon, k1to2}, {kHeavyLancer, k1to2}, {kSniper, k1to2}}}},
		{eSupplyOfferSmallWeaponCache,
		 {{{kScatterPistol, k1to2}, {kScatterRifle, k1to2}}, {{kLancer, k1to2}, {kScatterPistol, k1to2}},
		  {{kAutoCannon, k1to2}, {kHeavyLancer, k1to2}}}},
	};

	// Turns the enumerator into its lowest and highest count, both inclusive.
	std::pair<uint32_t, uint32_t> Range(ECount count)
	{
		switch (count)
		{
		case k1to2: return {1, 2};
		case k1to3: return {1, 3};
		case k0to1: return {0, 1};
		case k0to2: return {0, 2};
		}
		return {0, 0};
	}

	TEST(SupplyShipOfferTests, CratesHoldTheirVariantsWeaponsInTheirCountRanges)
	{
		for (const CrateCase& c : kCrateCases)
		{
			std::map<std::pair<uint32_t, size_t>, std::set<uint32_t>> seen; // (variant, slot) -> counts
			for (uint32_t seed = 1; seed <= 600; ++seed)
			{
				SRand(seed);
				const uint32_t draw = static_cast<uint32_t>(Rand());
				// Light weapons choose by the lowest bit, the others by the remainder of three. A
				// first value of 5 gives variant 1 for light weapons and variant 2 for the rest.
				const uint32_t variant = c.eType == eSupplyOfferLightWeapons ? draw & 1 : draw % 3;
				SRand(seed);
				const std::vector<WeaponCountPair> crate = CSupplyShip::GetEquipmentTransfer(c.eType);
				const std::vector<CratePart>& expected = c.variants[variant];
				// A weapon whose count comes out as 0 still keeps its slot, so the size must match
				// even for ranges that start at 0. It also guards the indexing of both lists
				// below.
				ASSERT_EQ(crate.size(), expected.size()) << c.eType;
				for (size_t slot = 0; slot < crate.size(); ++slot)
				{
					EXPECT_EQ(crate[slot].m_eWeapon, expected[slot].eWeapon) << c.eType << " " << variant;
					// Keyed by slot and not by weapon, so that the two scatter rifle slots of a
					// weapons cache are judged separately.
					seen[{variant, slot}].insert(crate[slot].m_uiCount);
				}
			}
			for (uint32_t variant = 0; variant < c.variants.size(); ++variant)
				for (size_t slot = 0; slot < c.variants[variant].size(); ++slot)
				{
					const auto range = Range(c.variants[variant][slot].eCount);
					// Every count the range allows: k1to3 gives 1, 2 and 3. Comparing for equality
					// fails both on a count outside the range and on one that never came up.
					std::set<uint32_t> all;
					for (uint32_t n = range.first; n <= range.second; ++n)
						all.insert(n);
					// A variant that was never drawn gets an empty set here, which then fails the
					// comparison.
					const std::set<uint32_t>& counts = seen[std::make_pair(variant, slot)];
					EXPECT_EQ(counts, all) << c.eType << " variant " << variant << " slot " << slot;
				}
		}
	}

	TEST(SupplyShipOfferTests, OnlyCratesHoldWeapons)
	{
		const std::string error = "GetEquipmentTransfer called for non-equipment type offer";
		// The log may already hold this message, so only the increase is checked: one entry for
		// each of the two calls.
		const size_t before = CountInLog(error);
		EXPECT_TRUE(CSupplyShip::GetEquipmentTransfer(eSupplyOfferStone40).empty());
		EXPECT_TRUE(CSupplyShip::GetEquipmentTransfer(eSupplyOfferReinforcements).empty());
		EXPECT_EQ(CountInLog(error), before + 2);
	}
}
