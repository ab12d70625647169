#pragma once
#include <cstdint>
#include <vector>

#include "world/EntityPos.h"

// The cells one path search has opened, as an open-addressing hash table
// reused from search to search. Each slot carries the number of the search
// that filled it, so starting a search empties the table without touching
// it. The table doubles when half full and keeps its size afterwards.
class CPathVisitedSet
{
public:
	explicit CPathVisitedSet(uint32_t capacity = 1024);

	// Empties the set for the next search.
	void Clear();
	// True when the cell was not in the set yet.
	bool Insert(const EntityPos& pos);
	bool Contains(const EntityPos& pos) const;
	uint32_t GetSize() const { return m_uCount; }
	uint32_t GetCapacity() const { return static_cast<uint32_t>(m_vecSlots.size()); }
	// Grows the table so that many cells fit without growing during a search.
	void Reserve(uint32_t cells);

private:
	struct Slot
	{
		EntityPos pos;
		uint32_t uSearch = 0; // the search that filled the slot; 0 never used
	};

	static uint32_t Hash(const EntityPos& pos)
	{
		uint32_t h = pos.x * 0x9E3779B1u ^ pos.y * 0x85EBCA77u ^ pos.z * 0xC2B2AE3Du;
		h ^= h >> 15;
		h *= 0x2C1B3C6Du;
		h ^= h >> 13;
		return h;
	}
	void Rehash(uint32_t capacity);

	std::vector<Slot> m_vecSlots; // a power of two long
	uint32_t m_uMask = 0;
	uint32_t m_uSearch = 1;
	uint32_t m_uCount = 0;
};
