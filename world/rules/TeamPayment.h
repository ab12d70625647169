#pragma once

#include "world/ResourceAmounts.h"

// What one payment took from a team: the amounts that left its stock and
// the part of them its spent statistics counted. The spend rule takes less
// than the cost while part of the stock is still pending and then counts
// nothing, so both are kept; calling the purchase off gives back exactly
// the first and takes back exactly the second.
struct TeamPayment
{
	ResourceAmounts m_Taken;
	ResourceAmounts m_Counted;

	constexpr void Clear()
	{
		m_Taken.Clear();
		m_Counted.Clear();
	}
	constexpr bool IsEmpty() const { return m_Taken.IsEmpty() && m_Counted.IsEmpty(); }
};
