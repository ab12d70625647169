#pragma once
#include <cstdint>

class CKelvraEngine;
struct GameResources;

// The game's logo as the title and credits screens show it: untinted,
// centred on x = width / 2 with its middle at y = height / 8.
void DrawTitleLogo(CKelvraEngine& engine, const GameResources& resources, uint32_t width, uint32_t height);
