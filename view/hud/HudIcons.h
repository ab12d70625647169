#pragma once
#include <cstdint>

struct GameResources;

// The HUD icon of a resource (its counter, offer prices, build-card costs);
// 0 past the seventh.
uint32_t GetResourceIcon(const GameResources& resources, uint32_t resource);
