#include "units/projectiles/ProjectileVector.h"

#include <cmath>

#include "platform/Random.h"

namespace
{
constexpr int64_t kColumnWidth = 64;
constexpr int64_t kRowHeight = 16;
constexpr int64_t kLevelHeight = 40;
constexpr int32_t kHeightMiss = 15;
constexpr int kHeightMissChance = 60; // in a hundred

int64_t ScreenX(const EntityPos& pos)
{
	return static_cast<int64_t>(pos.x) * kColumnWidth + ((pos.y & 1u) ? kColumnWidth / 2 : 0);
}

int64_t ScreenY(const EntityPos& pos)
{
	return static_cast<int64_t>(pos.y) * kRowHeight;
}

// Added on an even draw, taken away on an odd one.
int32_t SignedByNextDraw(int32_t amount)
{
	return (Rand() % 2 == 0) ? amount : -amount;
}

void AddMiss(ProjectileVector& vector)
{
	bool bMissX = true;
	bool bMissY = true;
	if (vector.iDeltaX == 0)
		bMissY = false;
	else if (vector.iDeltaY == 0)
		bMissX = false;
	else
	{
		const int axes = Rand() % 3;
		bMissX = axes != 1;
		bMissY = axes != 0;
	}
	// 2..5 tenths of a tile, one draw for both axes.
	const int32_t tenths = (Rand() & 3) + 2;
	if (bMissX)
		vector.iDeltaX += SignedByNextDraw(tenths * 128 / 10);
	if (bMissY)
		vector.iDeltaY += SignedByNextDraw(tenths * 64 / 10);
	if (Rand() % 100 + 1 <= kHeightMissChance)
		vector.iDeltaZ += SignedByNextDraw(kHeightMiss);
}
}

ProjectileVector CalculateProjectileVector(const EntityPos& from, const EntityPos& to, int32_t iStartOffsetX,
                                           int32_t iStartOffsetY, int32_t iEndOffsetX, int32_t iEndOffsetY,
                                           bool bExact)
{
	ProjectileVector vector;
	const int64_t startX = ScreenX(from) + iStartOffsetX;
	const int64_t startY = ScreenY(from) + iStartOffsetY;
	vector.iDeltaX = static_cast<int32_t>(ScreenX(to) - startX + iEndOffsetX);
	vector.iDeltaY = static_cast<int32_t>(ScreenY(to) - startY + iEndOffsetY);
	vector.iDeltaZ = static_cast<int32_t>((static_cast<int64_t>(from.z) - static_cast<int64_t>(to.z)) * kLevelHeight);
	if (!bExact)
		AddMiss(vector);

	const double dx = vector.iDeltaX;
	const double dy = vector.iDeltaY;
	const double dz = vector.iDeltaZ;
	vector.dLength = std::sqrt(dx * dx + dy * dy + dz * dz);
	// A shot at its own point has no direction; it stays where it is rather
	// than flying off with undefined speeds.
	if (vector.dLength > 0.0)
	{
		vector.dUnitX = dx / vector.dLength;
		vector.dUnitY = dy / vector.dLength;
		vector.dUnitZ = dz / vector.dLength;
	}
	return vector;
}
