/*
 * Checks the weapon catalogue against a hand-written copy of it and pins down the functions that
 * read it. kCatalogue supplies the expected values for the catalogue test and the rows for the
 * damage-type and weight labels. The capacity test hands a sentinel record to
 * GetWeaponTypeDefinitionByID for every type at six capacities, then compares the outcome with the
 * looked-up definition or with the untouched sentinel. The other label checks feed single values,
 * including some that no weapon has. Invalid types end the process, so they run as death tests.
 */
#include <gtest/gtest.h>

#include <set>

#include "units/stats/WeaponTypes.h"

namespace
{
	// Rows are filled by position and the last ten numbers share one type, so swapping two of
	// those members would still compile and put values in the wrong field. The Blaster Pistol's
	// closing 2, 5, 9, 1, 6, 6, 2, 2 reads as accuracy 2, damage 5 to 9, one shot, 6 rounds in a
	// magazine of 6, rate of fire 2 and reload 2.
	struct CatalogueRow
	{
		EWeaponType type;
		const char* name;
		int32_t weightClass;
		uint32_t sprite;
		uint32_t sound;
		uint32_t accuracy, minDamage, maxDamage, shots, rounds, magazine, rateOfFire, reload;
	};

	// The whole catalogue in catalogue order, as the game lists it.
	const CatalogueRow kCatalogue[] = {
		{eWeaponUnarmed, "Unarmed", 1, 0, 0, 1, 0, 0, 1, 1, 1, 4, 2},
		{eWeaponBlasterPistol, "Blaster Pistol", 1, 1, 25, 2, 5, 9, 1, 6, 6, 2, 2},
		{eWeaponBlasterScatterPistol, "Blaster Scatter Pistol", 1, 7, 26, 1, 4, 7, 2, 2, 2, 2, 3},
		{eWeaponBlasterRifle, "Blaster Rifle", 2, 2, 27, 2, 6, 12, 1, 20, 20, 3, 3},
		{eWeaponBlasterScatterRifle, "Blaster Scatter Rifle", 2, 7, 28, 0, 5, 9, 3, 20, 20, 3, 3},
		{eWeaponHeavyBlasterRifle, "Heavy Blaster Rifle", 3, 2, 29, 2, 8, 18, 1, 12, 12, 4, 3},
		{eWeaponBlasterAutoCannon, "Blaster Auto Cannon", 2, 7, 30, 1, 4, 8, 1, 6, 6, 0, 4},
		{eWeaponBlasterHeavyCannon, "Blaster Heavy Cannon", 3, 2, 31, 1, 10, 16, 1, 3, 3, 2, 6},
		{eWeaponLancerRifle, "Lancer Rifle", 2, 5, 32, 1, 4, 10, 1, 6, 6, 3, 2},
		{eWeaponHeavyLancerRifle, "Heavy Lancer Rifle", 3, 6, 33, 1, 6, 15, 1, 6, 6, 4, 3},
		{eWeaponLancerSniperRifle, "Lancer Sniper Rifle", 3, 9, 34, 3, 15, 20, 1, 3, 3, 4, 6},
		{eWeaponHumanBlasterPistol, "Human Blaster Pistol", 1, 3, 19, 2, 6, 9, 1, 6, 6, 2, 2},
		{eWeaponHumanBlasterAutoPistol, "Human Blaster Auto Pistol", 1, 8, 20, 2, 5, 6, 1, 3, 3, 1, 3},
		{eWeaponHumanBlasterRifle, "Human Blaster Rifle", 2, 4, 21, 1, 4, 16, 1, 12, 12, 4, 3},
		{eWeaponHumanBlasterScatterRifle, "Human Blaster Scatter Rifle", 2, 8, 22, 0, 4, 9, 4, 6, 6, 4, 3},
		{eWeaponHumanBlasterAutoCannon, "Human Blaster Auto Cannon", 3, 8, 23, 0, 4, 8, 1, 6, 6, 0, 4},
		{eWeaponHumanBlasterSniper, "Human Blaster Sniper", 2, 10, 24, 3, 10, 22, 1, 2, 2, 3, 4},
	};

	// A record no catalogue entry equals, to see that a refusal leaves it be.
	WeaponTypeDefinition Sentinel()
	{
		WeaponTypeDefinition record;
		record.m_iWeightClass = 9;
		record.m_eType = eWeaponHumanBlasterSniper;
		record.m_strName = "held";
		// No row loads more than 20 rounds, so 77 alone tells this record from a real one.
		record.m_uiRoundsLoaded = 77;
		return record;
	}

	// Compares member by member with EXPECT, so one run reports every listed member that differs.
	// A member added to the record goes unchecked until it gets a line here.
	void ExpectSameRecord(const WeaponTypeDefinition& a, const WeaponTypeDefinition& b)
	{
		EXPECT_EQ(a.m_iWeightClass, b.m_iWeightClass);
		EXPECT_EQ(a.m_eProjectileSprite, b.m_eProjectileSprite);
		EXPECT_EQ(a.m_eType, b.m_eType);
		EXPECT_EQ(a.m_eFiringSound, b.m_eFiringSound);
		EXPECT_EQ(a.m_uiAccuracy, b.m_uiAccuracy);
		EXPECT_EQ(a.m_strName, b.m_strName);
		EXPECT_EQ(a.m_uiMinDamage, b.m_uiMinDamage);
		EXPECT_EQ(a.m_uiMaxDamage, b.m_uiMaxDamage);
		EXPECT_EQ(a.m_uiShotsPerBlast, b.m_uiShotsPerBlast);
		EXPECT_EQ(a.m_uiRoundsLoaded, b.m_uiRoundsLoaded);
		EXPECT_EQ(a.m_uiMagazineSize, b.m_uiMagazineSize);
		EXPECT_EQ(a.m_uiRateOfFire, b.m_uiRateOfFire);
		EXPECT_EQ(a.m_uiReloadTime, b.m_uiReloadTime);
	}
}

TEST(Weapons, CatalogueHoldsEveryTypeInOrder)
{
	// ASSERT rather than EXPECT, because the loop indexes kCatalogue up to kWeaponTypeCount and
	// would read past the end of a shorter table.
	ASSERT_EQ(std::size(kCatalogue), kWeaponTypeCount);
	for (uint32_t i = 0; i < kWeaponTypeCount; ++i)
	{
		const CatalogueRow& row = kCatalogue[i];
		SCOPED_TRACE(row.name);
		// Catalogue position and type value are different numbers: the lancers stand at positions
		// 8 to 10 here, while the label test below expects lancer damage at values 4, 5 and 14.
		EXPECT_EQ(kWeaponCatalogueOrder[i], row.type);
		const WeaponTypeDefinition& record = LookupWeaponTypeDefinition(row.type);
		EXPECT_EQ(record.m_eType, row.type);
		EXPECT_EQ(record.m_strName, row.name);
		EXPECT_EQ(record.m_iWeightClass, row.weightClass);
		EXPECT_EQ(record.m_eProjectileSprite, row.sprite);
		EXPECT_EQ(record.m_eFiringSound, row.sound);
		EXPECT_EQ(record.m_uiAccuracy, row.accuracy);
		EXPECT_EQ(record.m_uiMinDamage, row.minDamage);
		EXPECT_EQ(record.m_uiMaxDamage, row.maxDamage);
		EXPECT_EQ(record.m_uiShotsPerBlast, row.shots);
		EXPECT_EQ(record.m_uiRoundsLoaded, row.rounds);
		EXPECT_EQ(record.m_uiMagazineSize, row.magazine);
		EXPECT_EQ(record.m_uiRateOfFire, row.rateOfFire);
		EXPECT_EQ(record.m_uiReloadTime, row.reload);
	}
}

TEST(Weapons, CapacityLimitsTheWeightClass)
{
	struct Case { int32_t capacity; std::set<uint32_t> accepted; };
	// The sets hold type values, and each capacity also admits the lighter classes: 5 light types,
	// 7 more medium ones, and the remaining 5 of the 17 are heavy.
	const std::set<uint32_t> light = {0, 1, 6, 12, 15};
	std::set<uint32_t> medium = light;
	medium.insert({2, 4, 7, 8, 10, 13, 16});
	std::set<uint32_t> all;
	for (uint32_t type = 0; type < kWeaponTypeCount; ++type)
		all.insert(type);
	// Capacity 0 or less refuses even the unarmed entry, whose weight class is 1. Capacity 4
	// admits no more than 3 does, since 3 is the heaviest class.
	const Case cases[] = {{-1, {}}, {0, {}}, {1, light}, {2, medium}, {3, all}, {4, all}};

	for (const Case& c : cases)
		for (uint32_t type = 0; type < kWeaponTypeCount; ++type)
		{
			SCOPED_TRACE("capacity " + std::to_string(c.capacity) + ", type " + std::to_string(type));
			WeaponTypeDefinition record = Sentinel();
			record.m_uiRoundsLoaded = 0; // a spent copy: the new one comes with a full magazine
			const bool bAccepted = GetWeaponTypeDefinitionByID(static_cast<EWeaponType>(type), record, c.capacity);
			EXPECT_EQ(bAccepted, c.accepted.count(type) == 1);
			if (bAccepted)
			{
				ExpectSameRecord(record, LookupWeaponTypeDefinition(static_cast<EWeaponType>(type)));
				EXPECT_EQ(record.m_uiRoundsLoaded, record.m_uiMagazineSize);
			}
			else
			{
				// Built afresh instead of copied from record, so that even a partial write by a
				// refused call shows up as a difference.
				WeaponTypeDefinition held = Sentinel();
				held.m_uiRoundsLoaded = 0;
				ExpectSameRecord(record, held);
			}
		}
}

TEST(Weapons, ValidTypes)
{
	EXPECT_TRUE(IsValidWeaponType(0));
	EXPECT_TRUE(IsValidWeaponType(16));
	EXPECT_FALSE(IsValidWeaponType(17));
	EXPECT_FALSE(IsValidWeaponType(0xFFFFFFFFu));
}

TEST(Weapons, Labels)
{
	struct WeightCase { int32_t weightClass; const char* label; };
	// Only the first element names its type: the loop deduces the list's element type from it, and
	// the bare braces after it convert to that type.
	for (const WeightCase& c : {WeightCase {-1, "None"}, {0, "None"}, {1, "Light"}, {2, "Medium"}, {3, "Heavy"}, {4, "None"}})
		EXPECT_EQ(GetWeightClassLabel(c.weightClass), c.label) << c.weightClass;

	struct ValueCase { uint32_t value; const char* label; };
	// Takes the field as a member pointer and the label function as a function pointer, so one
	// loop serves four labels. Each record is fresh with just that field set, which means a label
	// has to follow from its own field.
	const auto check = [](std::initializer_list<ValueCase> cases, uint32_t WeaponTypeDefinition::*field,
	                      std::string (*label)(const WeaponTypeDefinition&), const char* what)
	{
		for (const ValueCase& c : cases)
		{
			WeaponTypeDefinition record;
			record.*field = c.value;
			EXPECT_EQ(label(record), c.label) << what << " " << c.value;
		}
	};
	check({{0, "Crazy"}, {1, "V. Fast"}, {2, "Fast"}, {3, "Medium"}, {4, "Slow"}, {5, "Unknown"}},
	      &WeaponTypeDefinition::m_uiRateOfFire, GetRateOfFireLabel, "rate of fire");
	check({{0, "Poor"}, {1, "Average"}, {2, "Good"}, {3, "Excellent"}, {4, "Unknown"}},
	      &WeaponTypeDefinition::m_uiAccuracy, GetAccuracyLabel, "accuracy");
	// Labels belong to exact sizes, not ranges: 5 lies between 3 and 6 yet gives "Unknown".
	check({{0, "Unknown"}, {1, "Single shot"}, {2, "V. small (2)"}, {3, "Small (3)"}, {5, "Unknown"}, {6, "Medium (6)"},
	       {12, "Large (12)"}, {20, "Huge (20)"}},
	      &WeaponTypeDefinition::m_uiMagazineSize, GetMagazineSizeLabel, "magazine size");
	// The same holds here: 5 has no label although 4 and 6 do.
	check({{0, "Unknown"}, {2, "Fast"}, {3, "Medium"}, {4, "Slow"}, {5, "Unknown"}, {6, "Very slow"}},
	      &WeaponTypeDefinition::m_uiReloadTime, GetReloadSpeedLabel, "reload time");

	// By type value.
	const char* const damageTypes[kWeaponTypeCount] = {
		"None",    "Blaster", "Blaster", "Blaster", "Lancer",  "Lancer",  "Blaster", "Blaster", "Blaster",
		"Blaster", "Blaster", "Blaster", "Blaster", "Blaster", "Lancer",  "Blaster", "Blaster",
	};
	// Indexed by weight class, so the catalogue's classes have to stay within 0 to 3.
	const char* const weightLabels[] = {"None", "Light", "Medium", "Heavy"};
	for (const CatalogueRow& row : kCatalogue)
	{
		const WeaponTypeDefinition& record = LookupWeaponTypeDefinition(row.type);
		EXPECT_EQ(GetWeaponWeightClassLabel(record), weightLabels[row.weightClass]) << row.name;
		EXPECT_EQ(GetWeaponDamageType(record), damageTypes[row.type]) << row.name;
	}
}

// The DeathTest suffix makes GoogleTest run this suite before the ordinary ones.
TEST(WeaponsDeathTest, InvalidTypeIsACriticalError)
{
	const auto invalid = static_cast<EWeaponType>(17);
	// The statement runs in a child process, which has to exit with code 3 and print text matching
	// the pattern to stderr. A plain lookup is expected to report the same message as
	// GetWeaponTypeDefinitionByID.
	EXPECT_EXIT(LookupWeaponTypeDefinition(invalid), ::testing::ExitedWithCode(3),
	            "Invalid or unhandled EWeaponType option passed to GetWeaponTypeDefinitionByID");
	// Capacity 3 admits every valid type, so the weight limit can't be what stops this call.
	EXPECT_EXIT(
	    {
		    WeaponTypeDefinition record;
		    GetWeaponTypeDefinitionByID(invalid, record, 3);
	    },
	    ::testing::ExitedWithCode(3), "Invalid or unhandled EWeaponType option passed to GetWeaponTypeDefinitionByID");
	// The type is written into the record by hand, since looking it up would already end the
	// process with the other message.
	EXPECT_EXIT(
	    {
		    WeaponTypeDefinition record;
		    record.m_eType = invalid;
		    GetWeaponDamageType(record);
	    },
	    ::testing::ExitedWithCode(3), "Invalid or unhandled EWeaponType in GetWeaponDamageType");
}
