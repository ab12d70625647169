#pragma once
#include <cstdint>

#include "world/EntityPos.h"

// The records the rules object keeps about the world's special blocks.

// A site that acts every so often: a hostile spawn point, a biomass tree, a
// healing totem.
struct CountdownSite
{
	uint32_t m_uiCountdown = 0; // ticks until the site acts next
	EntityPos m_pos;
};

// An explosive waiting to go off. The blast is centred one level above the
// block the explosive stands on.
struct QueuedExplosion
{
	uint32_t m_uiDelay = 0; // ticks
	uint32_t m_uiStrength = 0;
	EntityPos m_pos;
};

// A base cell is a block of 32 columns by 64 rows of the world.
constexpr uint32_t kBaseCellColumns = 32;
constexpr uint32_t kBaseCellRows = 64;

// The alarm of one base cell (base column x / 32, base row y / 64).
struct BaseAlarm
{
	uint32_t m_uiBaseColumn = 0;
	uint32_t m_uiBaseRow = 0;
	uint32_t m_uiCountdown = 0;
};

// A portable power core that an enemy unit is mining.
struct CoreAttackAlert
{
	EntityPos m_pos;
	uint32_t m_uiAge = 0; // ticks
};
