#pragma once
#include <cstdint>

#include "world/BlockTypes.h"
#include "world/WorldSprites.h"

// One cell of the world, kept by value in the world map's flat grid. A world
// holds up to 50 million of them, so every field is packed into 8 bytes: the
// codes and small counts in bytes, the nine flags in bits and the lamp light
// as an exact 16-bit sum. The effect animation playing on a cell lives in the
// world map's side table, not here.
class CWorldBlock
{
public:
	static constexpr uint32_t kFullIntegrity = 100;
	static constexpr uint32_t kMaxLampLight = 0xFFFF;

	// A new cell: empty, no sprite, full integrity, hidden, every other flag
	// clear, no light.
	constexpr CWorldBlock() = default;

	EBlockType GetType() const { return static_cast<EBlockType>(m_uiType); }
	void SetType(EBlockType type) { m_uiType = static_cast<uint8_t>(type); }
	bool IsEmpty() const { return m_uiType == eBlockEmpty; }
	bool IsWater() const { return m_uiType == eBlockWater; }

	EWorldSprites GetSprite() const { return static_cast<EWorldSprites>(m_uiSprite); }
	void SetSprite(EWorldSprites sprite) { m_uiSprite = static_cast<uint8_t>(sprite); }
	bool HasSprite() const { return m_uiSprite != eSpriteNone; }

	uint32_t GetIntegrity() const { return m_uiIntegrity; }
	void SetIntegrity(uint32_t integrity) { m_uiIntegrity = static_cast<uint8_t>(integrity > kFullIntegrity ? kFullIntegrity : integrity); }

	// How many of the eight same-level neighbours are open to the sky (0..8).
	uint32_t GetDaylightLevel() const { return m_uiDaylight; }
	void SetDaylightLevel(uint32_t level) { m_uiDaylight = static_cast<uint8_t>(level > 8 ? 8 : level); }

	// Sum of the light that light-emitting sprites nearby give this cell.
	uint32_t GetLampLight() const { return m_uiLampLight; }
	void SetLampLight(uint32_t light) { m_uiLampLight = static_cast<uint16_t>(light > kMaxLampLight ? kMaxLampLight : light); }
	void AddLampLight(uint32_t amount) { SetLampLight(m_uiLampLight + amount); }
	// Never below 0.
	void RemoveLampLight(uint32_t amount) { m_uiLampLight = static_cast<uint16_t>(amount >= m_uiLampLight ? 0 : m_uiLampLight - amount); }

	// Faces toward the up-left and up-right neighbours are open; the
	// down-left and down-right sides hang over open space.
	bool GetExposureUpLeft() const { return TestFlag(kFlagExposureUpLeft); }
	bool GetExposureUpRight() const { return TestFlag(kFlagExposureUpRight); }
	bool GetExposureDownLeft() const { return TestFlag(kFlagExposureDownLeft); }
	bool GetExposureDownRight() const { return TestFlag(kFlagExposureDownRight); }
	void SetExposureUpLeft(bool b) { SetFlag(kFlagExposureUpLeft, b); }
	void SetExposureUpRight(bool b) { SetFlag(kFlagExposureUpRight, b); }
	void SetExposureDownLeft(bool b) { SetFlag(kFlagExposureDownLeft, b); }
	void SetExposureDownRight(bool b) { SetFlag(kFlagExposureDownRight, b); }

	// Not yet revealed to the player.
	bool IsHidden() const { return TestFlag(kFlagHidden); }
	void SetHidden(bool b) { SetFlag(kFlagHidden, b); }

	// Every cell above it in its column lets the sky through.
	bool IsOpenToSky() const { return TestFlag(kFlagOpenToSky); }
	void SetOpenToSky(bool b) { SetFlag(kFlagOpenToSky, b); }

	// A neighbour below-left (below-right) of it is open to the sky.
	bool IsLeftFaceSunlit() const { return TestFlag(kFlagLeftFaceSunlit); }
	bool IsRightFaceSunlit() const { return TestFlag(kFlagRightFaceSunlit); }
	void SetLeftFaceSunlit(bool b) { SetFlag(kFlagLeftFaceSunlit, b); }
	void SetRightFaceSunlit(bool b) { SetFlag(kFlagRightFaceSunlit, b); }

	// Set while a unit's mining hit shows; the game screen clears it.
	bool IsMiningFlash() const { return TestFlag(kFlagMiningFlash); }
	void SetMiningFlash(bool b) { SetFlag(kFlagMiningFlash, b); }

	bool operator==(const CWorldBlock& other) const = default;

private:
	static constexpr uint16_t kFlagExposureUpLeft = 1u << 0;
	static constexpr uint16_t kFlagExposureUpRight = 1u << 1;
	static constexpr uint16_t kFlagExposureDownLeft = 1u << 2;
	static constexpr uint16_t kFlagExposureDownRight = 1u << 3;
	static constexpr uint16_t kFlagHidden = 1u << 4;
	static constexpr uint16_t kFlagOpenToSky = 1u << 5;
	static constexpr uint16_t kFlagLeftFaceSunlit = 1u << 6;
	static constexpr uint16_t kFlagRightFaceSunlit = 1u << 7;
	static constexpr uint16_t kFlagMiningFlash = 1u << 8;

	bool TestFlag(uint16_t flag) const { return (m_uiFlags & flag) != 0; }
	void SetFlag(uint16_t flag, bool b) { m_uiFlags = static_cast<uint16_t>(b ? (m_uiFlags | flag) : (m_uiFlags & ~flag)); }

	uint8_t m_uiType = eBlockEmpty;
	uint8_t m_uiSprite = eSpriteNone;
	uint8_t m_uiIntegrity = kFullIntegrity;
	uint8_t m_uiDaylight = 0;
	uint16_t m_uiFlags = kFlagHidden;
	uint16_t m_uiLampLight = 0;
};

static_assert(sizeof(CWorldBlock) <= 8, "a world cell must stay within 8 bytes");

// Brightness 16..255 of a block under the world's ambient level.
inline uint8_t GetBlockBrightness(const CWorldBlock& block, uint32_t ambient)
{
	return GetBlockBrightness(block.IsOpenToSky(), block.GetDaylightLevel(), block.GetLampLight(), ambient);
}

// Crack overlay 0..5 of a block from its integrity.
inline uint32_t GetBlockDamageLevel(const CWorldBlock& block)
{
	return GetBlockDamageLevel(block.GetIntegrity());
}

// Movement, paths and shots treat a cell whose block carries a blocking
// sprite as closed; half-height blocking sprites are lower cover.
inline bool HasBlockingSprite(const CWorldBlock& block)
{
	return IsBlockingSprite(block.GetSprite());
}

inline bool HasHalfHeightSprite(const CWorldBlock& block)
{
	return IsHalfHeightSprite(block.GetSprite());
}

// The block carries an object that units and weapons can break: the objects
// that stand in the way of movement and shots (none above sprite 210).
inline bool IsDestructibleBlock(const CWorldBlock* pBlock)
{
	return pBlock != nullptr && HasBlockingSprite(*pBlock);
}
