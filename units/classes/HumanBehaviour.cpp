// The human garrison acts on its own once its orders run out: the engineer
// looks after injured comrades first, every human goes for a power core of
// the player that comes within reach, and otherwise it idles.
#include "units/classes/HumanEntities.h"

void CTestEntity::RunAIBehaviour()
{
	SeekPowerCoreOrIdle();
}

void CHumanEngineerEntity::RunAIBehaviour()
{
	if (!AlertNearbyInjuredAllies())
		SeekPowerCoreOrIdle();
}

void CHumanHeavyEntity::RunAIBehaviour()
{
	SeekPowerCoreOrIdle();
}
