#pragma once
#include <cstdint>
#include <string>

#include "world/ResourceAmounts.h"

// The entries of the build menu. Values above eStructureLast are unknown items.
enum EStructureType : uint32_t
{
	eStructureDirtBlock = 0,
	eStructureSandBlock = 1,
	eStructureSandstoneBlock = 2,
	eStructureIcestoneBlock = 3,
	eStructureStoneBlock = 4,
	eStructureStructureBlock = 5,
	eStructureHumanBlock = 6,
	eStructureHumanBrickBlock = 7,
	eStructureGlassBlock = 8,
	eStructureMiniPowerCore = 9,
	eStructureStructureBlock2 = 10,
	eStructureMineralBlock = 11,
	eStructureRareMineralBlock = 12,
	eStructureTimedExplosive = 13,
	eStructureProximityExplosive = 14,
	eStructureLightPole = 15,
	eStructureTimeOrb = 16,
	eStructureLiftPad = 17,
	eStructureTransporterPad = 18,
	eStructureMutationPad = 19,
	eStructureHealingTotem = 20,
	eStructureSensorPlatform = 21,
	eStructureBiomassSilo = 22,
	eStructureDirtSilo = 23,
	eStructureSandSilo = 24,
	eStructureStoneSilo = 25,
	eStructureIceSilo = 26,
	eStructureMineralsSilo = 27,
	eStructureRareMineralsSilo = 28,
	eStructureBiomassSeedPlant = 29,
	eStructureFence1 = 30,
	eStructureFence2 = 31,
	eStructureConsole1 = 32,
	eStructureConsole2 = 33,
	eStructureConsole3 = 34,
	eStructureConsole4 = 35,
	eStructureConsole5 = 36,
	eStructureConsole6 = 37,
	eStructureConsole7 = 38,
	eStructureConsole8 = 39,
	eStructureConsole9 = 40,
	eStructureLast = eStructureConsole9,
};

constexpr uint32_t kStructureTypeCount = eStructureLast + 1;

// Menu name; "UNKNOWN!" above eStructureLast.
std::string GetBuildItemName(EStructureType item);

// The full cost (every entry set); an unknown item costs what a dirt block does.
ResourceAmounts GetStructureBuildCost(EStructureType item);
