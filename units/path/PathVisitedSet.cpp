#include "units/path/PathVisitedSet.h"

namespace
{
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
	m_vecSlots.resize(slots);
	m_uMask = slots - 1;
}

void CPathVisitedSet::Clear()
{
	m_uCount = 0;
	if (++m_uSearch == 0)
	{
		// After four billion searches the numbers start again: forget them all.
		for (Slot& slot : m_vecSlots)
			slot.uSearch = 0;
		m_uSearch = 1;
	}
}

bool CPathVisitedSet::Contains(const EntityPos& pos) const
{
	for (uint32_t i = Hash(pos) & m_uMask;; i = (i + 1) & m_uMask)
	{
		const Slot& slot = m_vecSlots[i];
		if (slot.uSearch != m_uSearch)
			return false;
		if (slot.pos == pos)
			return true;
	}
}

bool CPathVisitedSet::Insert(const EntityPos& pos)
{
	if ((m_uCount + 1) * 2 > m_vecSlots.size())
		Rehash(static_cast<uint32_t>(m_vecSlots.size()) * 2);
	for (uint32_t i = Hash(pos) & m_uMask;; i = (i + 1) & m_uMask)
	{
		Slot& slot = m_vecSlots[i];
		if (slot.uSearch != m_uSearch)
		{
			slot.pos = pos;
			slot.uSearch = m_uSearch;
			++m_uCount;
			return true;
		}
		if (slot.pos == pos)
			return false;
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
	std::vector<Slot> vecOld(capacity);
	vecOld.swap(m_vecSlots);
	m_uMask = capacity - 1;
	const uint32_t search = m_uSearch;
	m_uCount = 0;
	for (const Slot& slot : vecOld)
	{
		if (slot.uSearch != search)
			continue;
		for (uint32_t i = Hash(slot.pos) & m_uMask;; i = (i + 1) & m_uMask)
		{
			if (m_vecSlots[i].uSearch != search)
			{
				m_vecSlots[i] = slot;
				++m_uCount;
				break;
			}
		}
	}
}
