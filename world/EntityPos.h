#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

// One cell of the world grid: column x, row y of the staggered grid and level
// z (0 at the bottom). A fresh position is "no position": every field holds
// kInvalidCoordinate, and one such field is enough to make it invalid.
// Arithmetic on the fields is unsigned; the grid's step rules keep callers
// from stepping below 0.
constexpr uint32_t kInvalidCoordinate = 0xFFFFFFFFu;

struct EntityPos
{
	uint32_t x = kInvalidCoordinate;
	uint32_t y = kInvalidCoordinate;
	uint32_t z = kInvalidCoordinate;

	constexpr EntityPos() = default;
	constexpr EntityPos(uint32_t column, uint32_t row, uint32_t level) : x(column), y(row), z(level) {}

	constexpr bool operator==(const EntityPos& other) const { return x == other.x && y == other.y && z == other.z; }
	constexpr bool operator!=(const EntityPos& other) const { return !(*this == other); }

	// Column first, then row, then level.
	constexpr bool operator<(const EntityPos& other) const
	{
		if (x != other.x)
			return x < other.x;
		if (y != other.y)
			return y < other.y;
		return z < other.z;
	}
};

constexpr bool IsValidEntityPos(const EntityPos& pos)
{
	return pos.x < kInvalidCoordinate && pos.y < kInvalidCoordinate && pos.z < kInvalidCoordinate;
}

// ((x << 8) + y) << 8 + z in wrapping 32-bit arithmetic. Rows run past 255, so
// different positions share keys: tables must compare positions with ==.
constexpr uint32_t GetEntityPosKey(const EntityPos& pos)
{
	return (((pos.x << 8) + pos.y) << 8) + pos.z;
}

struct EntityPosHash
{
	size_t operator()(const EntityPos& pos) const noexcept { return std::hash<uint32_t>()(GetEntityPosKey(pos)); }
};

template <>
struct std::hash<EntityPos>
{
	size_t operator()(const EntityPos& pos) const noexcept { return EntityPosHash()(pos); }
};
