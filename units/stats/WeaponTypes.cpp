/*
 * Holds the fixed table of weapon types and turns their numbers into the words shown for them.
 * Both lookups pass through one range check into a table built once and indexed by type; one
 * copies the record out if the carrier can bear the weight, the other hands back the shared
 * record. The label functions work on whatever record they are given, so they serve a unit's own
 * copy as well as a catalogue entry.
 */
#include "units/stats/WeaponTypes.h"

#include "engine/KelvraLog.h"

namespace
{
	using WeaponCatalogue = std::array<WeaponTypeDefinition, kWeaponTypeCount>;

	// Takes the magazine size once and uses it for the rounds loaded too, so every catalogue
	// weapon starts full. The last seven numbers of a row are accuracy, minimum and maximum
	// damage, shots per blast, magazine size, rate of fire and reload time.
	WeaponTypeDefinition MakeDefinition(EWeaponType type, const char* name, int32_t weightClass,
	                                    EWeaponProjectileSpriteType sprite, EGameSound sound, uint32_t accuracy,
	                                    uint32_t minDamage, uint32_t maxDamage, uint32_t shotsPerBlast,
	                                    uint32_t magazineSize, uint32_t rateOfFire, uint32_t reloadTime)
	{
		WeaponTypeDefinition record;
		record.m_iWeightClass = weightClass;
		record.m_eProjectileSprite = sprite;
		record.m_eType = type;
		record.m_eFiringSound = sound;
		record.m_uiAccuracy = accuracy;
		record.m_strName = name;
		record.m_uiMinDamage = minDamage;
		record.m_uiMaxDamage = maxDamage;
		record.m_uiShotsPerBlast = shotsPerBlast;
		record.m_uiRoundsLoaded = magazineSize;
		record.m_uiMagazineSize = magazineSize;
		record.m_uiRateOfFire = rateOfFire;
		record.m_uiReloadTime = reloadTime;
		return record;
	}

	// Built on first use, which the language makes safe from any thread, and
	// never written afterwards. Indexed by type.
	const WeaponCatalogue& GetCatalogue()
	{
		static const WeaponCatalogue s_catalogue = []
		{
			// In catalogue order.
			const WeaponTypeDefinition records[kWeaponTypeCount] = {
				MakeDefinition(eWeaponUnarmed, "Unarmed", 1, eProjectileSpriteUnarmed, eGameSoundNone, 1, 0, 0, 1, 1, 4, 2),
				MakeDefinition(eWeaponBlasterPistol, "Blaster Pistol", 1, eProjectileSpriteAlien, eGameSoundAlienBlasterPistol, 2, 5, 9, 1, 6, 2, 2),
				MakeDefinition(eWeaponBlasterScatterPistol, "Blaster Scatter Pistol", 1, eProjectileSpriteAlienAutoCannon, eGameSoundAlienScatterPistol, 1, 4, 7, 2, 2, 2, 3),
				MakeDefinition(eWeaponBlasterRifle, "Blaster Rifle", 2, eProjectileSpriteAlienHeavy, eGameSoundAlienRifle, 2, 6, 12, 1, 20, 3, 3),
				MakeDefinition(eWeaponBlasterScatterRifle, "Blaster Scatter Rifle", 2, eProjectileSpriteAlienAutoCannon, eGameSoundAlienScatterRifle, 0, 5, 9, 3, 20, 3, 3),
				MakeDefinition(eWeaponHeavyBlasterRifle, "Heavy Blaster Rifle", 3, eProjectileSpriteAlienHeavy, eGameSoundAlienHeavyRifle, 2, 8, 18, 1, 12, 4, 3),
				MakeDefinition(eWeaponBlasterAutoCannon, "Blaster Auto Cannon", 2, eProjectileSpriteAlienAutoCannon, eGameSoundAlienAutoCannon, 1, 4, 8, 1, 6, 0, 4),
				MakeDefinition(eWeaponBlasterHeavyCannon, "Blaster Heavy Cannon", 3, eProjectileSpriteAlienHeavy, eGameSoundAlienHeavyCannon, 1, 10, 16, 1, 3, 2, 6),
				MakeDefinition(eWeaponLancerRifle, "Lancer Rifle", 2, eProjectileSpriteLancer, eGameSoundAlienLancerRifle, 1, 4, 10, 1, 6, 3, 2),
				MakeDefinition(eWeaponHeavyLancerRifle, "Heavy Lancer Rifle", 3, eProjectileSpriteHeavyLancer, eGameSoundAlienHeavyLancerRifle, 1, 6, 15, 1, 6, 4, 3),
				MakeDefinition(eWeaponLancerSniperRifle, "Lancer Sniper Rifle", 3, eProjectileSpriteAlienLancerSniper, eGameSoundAlienLancerSniperRifle, 3, 15, 20, 1, 3, 4, 6),
				MakeDefinition(eWeaponHumanBlasterPistol, "Human Blaster Pistol", 1, eProjectileSpriteHuman, eGameSoundHumanPistol, 2, 6, 9, 1, 6, 2, 2),
				MakeDefinition(eWeaponHumanBlasterAutoPistol, "Human Blaster Auto Pistol", 1, eProjectileSpriteHumanAutoCannon, eGameSoundHumanAutoPistol, 2, 5, 6, 1, 3, 1, 3),
				MakeDefinition(eWeaponHumanBlasterRifle, "Human Blaster Rifle", 2, eProjectileSpriteHumanHeavy, eGameSoundHumanRifle, 1, 4, 16, 1, 12, 4, 3),
				MakeDefinition(eWeaponHumanBlasterScatterRifle, "Human Blaster Scatter Rifle", 2, eProjectileSpriteHumanAutoCannon, eGameSoundHumanScatterRifle, 0, 4, 9, 4, 6, 4, 3),
				MakeDefinition(eWeaponHumanBlasterAutoCannon, "Human Blaster Auto Cannon", 3, eProjectileSpriteHumanAutoCannon, eGameSoundHumanAutoCannon, 0, 4, 8, 1, 6, 0, 4),
				MakeDefinition(eWeaponHumanBlasterSniper, "Human Blaster Sniper", 2, eProjectileSpriteHumanBlasterSniper, eGameSoundHumanSniper, 3, 10, 22, 1, 2, 3, 4),
			};
			WeaponCatalogue catalogue;
			// The rows stand in listing order, not in number order, so each is moved to the slot
			// of its own type: Blaster Scatter Pistol is the third row but goes to slot 12. Each
			// type needs exactly one row. A row left out would be a default record, whose type is
			// Unarmed, and would overwrite slot 0.
			for (const WeaponTypeDefinition& record : records)
				catalogue[record.m_eType] = record;
			return catalogue;
		}();
		return s_catalogue;
	}

	// The range is tested before the number becomes an index, because the array's own indexing
	// does no check. Valid numbers run from 0 to 16.
	const WeaponTypeDefinition& CheckedDefinition(EWeaponType type)
	{
		if (!IsValidWeaponType(type))
			CKelvraLog::GetInstance()->CriticalError("Invalid or unhandled EWeaponType option passed to GetWeaponTypeDefinitionByID");
		return GetCatalogue()[type];
	}
}

// With capacity 2 a Lancer Rifle (class 2) is copied, while a Heavy Blaster Rifle (class 3)
// returns false. A successful copy replaces the whole record, including the rounds loaded, so the
// weapon comes with a full magazine.
bool GetWeaponTypeDefinitionByID(EWeaponType type, WeaponTypeDefinition& record, int32_t capacity)
{
	const WeaponTypeDefinition& definition = CheckedDefinition(type);
	if (capacity < definition.m_iWeightClass)
		return false;
	record = definition;
	return true;
}

// The reference points into the static table, so it stays valid while the program runs and costs
// no copy.
const WeaponTypeDefinition& LookupWeaponTypeDefinition(EWeaponType type)
{
	return CheckedDefinition(type);
}

std::string GetWeightClassLabel(int32_t weightClass)
{
	switch (weightClass)
	{
	case 1: return "Light";
	case 2: return "Medium";
	case 3: return "Heavy";
	default: return "None";
	}
}

std::string GetWeaponWeightClassLabel(const WeaponTypeDefinition& record)
{
	return GetWeightClassLabel(record.m_iWeightClass);
}

std::string GetWeaponDamageType(const WeaponTypeDefinition& record)
{
	// Checked first because the default branch below would otherwise call an invalid number
	// "Blaster". A newly added type also lands in that branch unless it gets a case of its own.
	if (!IsValidWeaponType(record.m_eType))
		CKelvraLog::GetInstance()->CriticalError("Invalid or unhandled EWeaponType in GetWeaponDamageType");
	switch (record.m_eType)
	{
	case eWeaponUnarmed: return "None";
	case eWeaponLancerRifle:
	case eWeaponHeavyLancerRifle:
	case eWeaponLancerSniperRifle: return "Lancer";
	default: return "Blaster";
	}
}

// A lower class means a shorter delay, so 0 is the quickest, as for both auto cannons.
std::string GetRateOfFireLabel(const WeaponTypeDefinition& record)
{
	switch (record.m_uiRateOfFire)
	{
	case 0: return "Crazy";
	case 1: return "V. Fast";
	case 2: return "Fast";
	case 3: return "Medium";
	case 4: return "Slow";
	default: return "Unknown";
	}
}

// Runs the other way from rate of fire: a higher number is better.
std::string GetAccuracyLabel(const WeaponTypeDefinition& record)
{
	switch (record.m_uiAccuracy)
	{
	case 0: return "Poor";
	case 1: return "Average";
	case 2: return "Good";
	case 3: return "Excellent";
	default: return "Unknown";
	}
}

// Only the exact sizes found in the catalogue have a label; there are no ranges, so a weapon with
// 8 rounds would read "Unknown". It uses the magazine size, not the rounds loaded, so the label
// stays the same as the weapon fires.
std::string GetMagazineSizeLabel(const WeaponTypeDefinition& record)
{
	switch (record.m_uiMagazineSize)
	{
	case 1: return "Single shot";
	case 2: return "V. small (2)";
	case 3: return "Small (3)";
	case 6: return "Medium (6)";
	case 12: return "Large (12)";
	case 20: return "Huge (20)";
	default: return "Unknown";
	}
}

std::string GetReloadSpeedLabel(const WeaponTypeDefinition& record)
{
	// The scale differs from the rate of fire's: 3 is "Medium" in both, but 4 is the slowest there
	// and 6 here. The catalogue has no class 5, which would read "Unknown".
	switch (record.m_uiReloadTime)
	{
	case 2: return "Fast";
	case 3: return "Medium";
	case 4: return "Slow";
	case 6: return "Very slow";
	default: return "Unknown";
	}
}
