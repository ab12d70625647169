#pragma once

// The file version this program was built with, "a.b.c.d". Linking the
// tavrok_fileversion library puts it into the program file where
// ReadFileVersion (platform/FileVersion.h) finds it.
const char* GetBuiltFileVersion();
