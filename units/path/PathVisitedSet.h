#pragma once
#include <cstdint>
#include <vector>

#include "world/EntityPos.h"

// The cells one path search has opened, as an open-addressing hash table
// reused from search to search. A slot is one 64-bit word: the cell's three
// coordinates in 16 bits each and the number of the search that filled it
// in the top 16, so starting a search empties the table without touching it
// (only every 65535th search clears it). The table doubles when half full
// and keeps its size afterwards.
//
// Sixteen bits hold every coordinate a search meets: cells of the largest
// world and their neighbours one step beyond its edges.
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
	static constexpr uint64_t kKeyMask = 0xFFFFFFFFFFFFull;

	static uint64_t Key(const EntityPos& pos)
	{
		return (static_cast<uint64_t>(pos.x & 0xFFFFu)) | (static_cast<uint64_t>(pos.y & 0xFFFFu) << 16) |
		       (static_cast<uint64_t>(pos.z & 0xFFFFu) << 32);
	}
	static uint32_t Hash(uint64_t key)
	{
		key *= 0x9E3779B97F4A7C15ull;
		return static_cast<uint32_t>(key >> 32);
	}
	uint64_t Stamp() const { return static_cast<uint64_t>(m_uSearch) << 48; }
	void Rehash(uint32_t capacity);

	std::vector<uint64_t> m_vecSlots; // a power of two long; 0 is never a live slot
	uint32_t m_uMask = 0;
	uint32_t m_uSearch = 1; // 1..65535
	uint32_t m_uCount = 0;
};
