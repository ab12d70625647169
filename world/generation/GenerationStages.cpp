/*
 * Turns a generation stage, given as a number or read from the world map, into its display text.
 */
#include "world/generation/GenerationStages.h"

#include "world/WorldMap.h"

std::string GetGenerationStageName(uint32_t stage)
{
	switch (stage)
	{
	case eStageCreatingWorld: return "Creating world wedge";
	case eStageCarvingTerrain: return "Carving terrain";
	case eStageCarvingCaves: return "Carving caves";
	case eStageSimulatingWater: return "Simulating water";
	case eStageDistributingResources: return "Distributing resources";
	case eStageCalculatingLight: return "Calculting light";
	case eStageAddingFeatures: return "Adding features";
	case eStageBuildingStructures: return "Building structures";
	case eStageAddingEdges: return "Adding edges to terrain";
	default: return std::string();
	}
}

std::string GetGenerationStatusText(const CWorldMap& world)
{
	// The stage is read once and the name comes from that copy, so a stage change in between does
	// no harm.
	return GetGenerationStageName(world.GetGenerationStage());
}
