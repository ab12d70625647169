// The human units' own behaviour and corpse yields arrive with their AI; until
// then they stand idle and leave nothing.
#include "units/classes/HumanEntities.h"

ResourceAmounts CHumanEngineerEntity::GenerateCorpseResources() { return ResourceAmounts(); }
ResourceAmounts CHumanHeavyEntity::GenerateCorpseResources() { return ResourceAmounts(); }
