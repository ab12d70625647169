// The human units' own behaviour and corpse yields arrive with their AI; until
// then they stand idle and leave nothing.
#include "units/classes/HumanEntities.h"

void CTestEntity::RunAIBehaviour() {}
void CHumanEngineerEntity::RunAIBehaviour() {}
void CHumanHeavyEntity::RunAIBehaviour() {}
