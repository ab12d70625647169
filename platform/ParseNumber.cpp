/*
 * Builds the number digit by digit in 64 bits, checking the limit after each, so 4294967296 is
 * refused, not wrapped.
 */
#include "platform/ParseNumber.h"

bool ParseDecimalU32(std::string_view text, uint32_t maxValue, uint32_t& value)
{
	if (text.empty())
		return false;
	uint64_t result = 0;
	for (const char c : text)
	{
		if (c < '0' || c > '9')
			return false;
		result = result * 10u + static_cast<uint64_t>(c - '0');
		if (result > maxValue)
			return false;
	}
	value = static_cast<uint32_t>(result);
	return true;
}
