#include "platform/FileVersionMarker.h"

#ifndef TAVROK_FILE_VERSION_STRING
#error "TAVROK_FILE_VERSION_STRING must be set by the build"
#endif

namespace
{
// Kept by the compiler and the linker even when nothing reads it: the
// version reader looks for it in the program file.
__attribute__((used, retain)) const char g_szFileVersionMarker[] =
	"TAVROK-FILE-VERSION:" TAVROK_FILE_VERSION_STRING;

constexpr unsigned kPrefixLength = sizeof("TAVROK-FILE-VERSION:") - 1;
}

const char* GetBuiltFileVersion()
{
	return g_szFileVersionMarker + kPrefixLength;
}
