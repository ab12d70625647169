/*
 * Keeps a set of cells by linear probing: Insert and Contains start at the key's hash and walk on,
 * wrapping at the end, until they meet the cell or a slot stamped by another search, which counts
 * as free. Cells are not removed singly, so no gap can cut a walk short. Growth goes through
 * Rehash, which carries over the current search's cells alone.
 */
#include "units/path/PathVisitedSet.h"

namespace
{
constexpr uint32_t kLastSearchNumber = 0xFFFF;

uint32_t RoundUpToPowerOfTwo(uint32_t value)
{
	uint32_t result = 16;
	while (result < value && result < (1u << 31))
		result <<= 1;
	return result;
}
}

CPathVisitedSet::CPathVisitedSet(uint32_t capacity)
{
	const uint32_t slots = RoundUpToPowerOfTwo(capacity);
	m_vecSlots.assign(slots, 0);
	m_uMask = slots - 1;
}

void CPathVisitedSet::Clear()
{
	m_uCount = 0;
	if (++m_uSearch > kLastSearchNumber)
	{
		// The search numbers start again: forget every slot.
		m_vecSlots.assign(m_vecSlots.size(), 0);
		// Zeroed slots carry stamp 0, so numbering restarts at 1.
		m_uSearch = 1;
	}
}

bool CPathVisitedSet::Contains(const EntityPos& pos) const
{
	const uint64_t wanted = Key(pos) | Stamp();
	for (uint32_t i = Hash(Key(pos)) & m_uMask;; i = (i + 1) & m_uMask)
	{
		const uint64_t slot = m_vecSlots[i];
		if (slot == wanted)
			return true;
		if ((slot >> 48) != m_uSearch)
			return false;
	}
}

bool CPathVisitedSet::Insert(const EntityPos& pos)
{
	// The free half guarantees that the probe loops end. With 16 slots, the ninth insert doubles
	// the table first, as 9 * 2 exceeds 16.
	if ((m_uCount + 1) * 2 > m_vecSlots.size())
		Rehash(static_cast<uint32_t>(m_vecSlots.size()) * 2);
	const uint64_t wanted = Key(pos) | Stamp();
	for (uint32_t i = Hash(Key(pos)) & m_uMask;; i = (i + 1) & m_uMask)
	{
		uint64_t& slot = m_vecSlots[i];
		if (slot == wanted)
			return false;
		if ((slot >> 48) != m_uSearch)
		{
			slot = wanted;
			++m_uCount;
			return true;
		}
	}
}

void CPathVisitedSet::Reserve(uint32_t cells)
{
	const uint32_t slots = RoundUpToPowerOfTwo(cells * 2);
	if (slots > m_vecSlots.size())
		Rehash(slots);
}

void CPathVisitedSet::Rehash(uint32_t capacity)
{
	std::vector<uint64_t> vecOld(capacity, 0);
	vecOld.swap(m_vecSlots);
	m_uMask = capacity - 1;
	m_uCount = 0;
	for (uint64_t slot : vecOld)
	{
		if ((slot >> 48) != m_uSearch)
			continue;
		// Old entries are all different, so only a free slot is sought.
		for (uint32_t i = Hash(slot & kKeyMask) & m_uMask;; i = (i + 1) & m_uMask)
			if ((m_vecSlots[i] >> 48) != m_uSearch)
			{
				m_vecSlots[i] = slot;
				++m_uCount;
				break;
			}
	}
}
