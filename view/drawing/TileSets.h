#pragma once
#include <cstdint>

#include "view/resources/GameResources.h"
#include "world/BlockTypes.h"

// The three face images a block is drawn with: the undiscovered look for a
// hidden block (and the block flash) before everything, then the drag
// highlight, then the set of its type; Dirt's for every type above the last.
const TileGraphics& GetBlockTileGraphics(const GameResources& resources, uint32_t blockType, bool bHidden,
                                         bool bHighlight);
