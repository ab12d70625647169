/*
 * Builds a whole world on the calling thread; completion is set last, so whoever waits for it
 * finds Generate already returned.
 */
#include "world/generation/GenerationThread.h"

#include <ctime>

#include "platform/Random.h"
#include "world/WorldMap.h"
#include "world/generation/WorldGenerator.h"

unsigned GenerationThread(CWorldMap* pWorld)
{
	if (pWorld == nullptr)
		return 0;
	SRand(static_cast<uint32_t>(std::time(nullptr)));
	CWorldGenerator generator(*pWorld);
	generator.Generate(pWorld->GetLevels(), pWorld->GetColumns(), pWorld->GetRows());
	pWorld->SetGenerationComplete();
	return 1;
}
