#include "platform/Process.h"

#include <cstdio>
#include <cstdlib>

void ExitProcessNow(int exitCode)
{
	std::fflush(stdout);
	std::fflush(stderr);
	std::_Exit(exitCode);
}
