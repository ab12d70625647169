#pragma once
#include <cstdint>
#include <string>

class CWorldMap;

// The world map's generation stage values. The stages run in the order
// creating, carving terrain, resources, caves, water, light, structures,
// edges; "Adding features" is never entered.
enum EGenerationStage : uint32_t
{
	eStageCreatingWorld = 0,
	eStageCarvingTerrain = 1,
	eStageCarvingCaves = 2,
	eStageSimulatingWater = 3,
	eStageDistributingResources = 4,
	eStageCalculatingLight = 5,
	eStageAddingFeatures = 6,
	eStageBuildingStructures = 7,
	eStageAddingEdges = 8,
};

// The stage values in the order generation runs them.
constexpr EGenerationStage kGenerationStageOrder[] = {
	eStageCreatingWorld, eStageCarvingTerrain, eStageDistributingResources, eStageCarvingCaves,
	eStageSimulatingWater, eStageCalculatingLight, eStageBuildingStructures, eStageAddingEdges,
};

// The name the loading screen shows; empty for a value that is no stage.
std::string GetGenerationStageName(uint32_t stage);

// The current stage's name, read under the world map's lock.
std::string GetGenerationStatusText(const CWorldMap& world);
