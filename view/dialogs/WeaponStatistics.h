#pragma once
#include <array>
#include <string>

#include "units/stats/WeaponTypes.h"

// The block of a weapon's statistics that the equipment dialog shows for the
// weapon under the pointer and the unit statistics dialog for the unit's own:
// nine rows of a label and its value, 25 pixels apart.
struct WeaponStatisticRow
{
	const char* pszLabel = "";
	std::string strValue;
};

constexpr size_t kWeaponStatisticRowCount = 9;
constexpr int kWeaponStatisticRowStep = 25;

std::array<WeaponStatisticRow, kWeaponStatisticRowCount> GetWeaponStatisticRows(const WeaponTypeDefinition& weapon);
