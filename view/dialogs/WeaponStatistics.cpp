/*
 * Builds the text of the weapon statistics block from a weapon definition, printing damage and
 * shots as plain numbers and taking the other values from label helpers.
 */
#include "view/dialogs/WeaponStatistics.h"

std::array<WeaponStatisticRow, kWeaponStatisticRowCount> GetWeaponStatisticRows(const WeaponTypeDefinition& weapon)
{
	// The order here is the order of the rows.
	return {{
	    {"Type", GetWeaponWeightClassLabel(weapon)},
	    {"Min Damage", std::to_string(weapon.m_uiMinDamage)},
	    {"Max Damage", std::to_string(weapon.m_uiMaxDamage)},
	    {"Damage Type", GetWeaponDamageType(weapon)},
	    {"Shots per blast", std::to_string(weapon.m_uiShotsPerBlast)},
	    {"Rate of Fire", GetRateOfFireLabel(weapon)},
	    {"Accuracy", GetAccuracyLabel(weapon)},
	    {"Magazine Size", GetMagazineSizeLabel(weapon)},
	    {"Reload speed", GetReloadSpeedLabel(weapon)},
	}};
}
