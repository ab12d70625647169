// What the corpses of the human engineer and heavy yield: some biomass, then
// one of three resources. The trooper leaves the alien yield.
#include "units/classes/HumanEntities.h"

#include "platform/Random.h"

namespace
{
uint32_t Draw()
{
	return static_cast<uint32_t>(Rand());
}
}

ResourceAmounts CHumanEngineerEntity::GenerateCorpseResources()
{
	ResourceAmounts bundle;
	bundle[eResourceBiomass] = Draw() % 9 + 4;
	switch (Draw() % 3 + 1)
	{
	case 1: bundle[eResourceSand] = Draw() % 7 + 6; break;
	case 2: bundle[eResourceMinerals] = Draw() % 13; break;
	default: bundle[eResourceRareMinerals] = Draw() % 5; break;
	}
	return bundle;
}

ResourceAmounts CHumanHeavyEntity::GenerateCorpseResources()
{
	ResourceAmounts bundle;
	bundle[eResourceBiomass] = Draw() % 13 + 8;
	switch (Draw() % 3 + 1)
	{
	case 1: bundle[eResourceIce] = Draw() % 5 + 3; break;
	case 2: bundle[eResourceMinerals] = Draw() % 7 + 4; break;
	default: bundle[eResourceRareMinerals] = (Draw() & 3) + 1; break;
	}
	return bundle;
}
