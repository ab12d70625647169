#pragma once
#include <cstdint>

struct GameResources;

// The HUD's icon of a resource, in the resource order; 0 for any other value.
uint32_t GetResourceIcon(const GameResources& resources, uint32_t resource);
