#include "platform/SystemError.h"

#include <cstring>

std::string DescribeSystemError(int error)
{
	char buffer[256] = {};
	// The GNU form returns the text, which need not be in the buffer.
	return ::strerror_r(error, buffer, sizeof(buffer));
}
