#pragma once
#include <string>

// Creates the folder and every missing folder above it, then proves that a
// file can be made in it by creating one exclusively and removing it again.
// False, with the reason as an errno value in error, when the folder is not
// there afterwards or the file could not be made.
bool MakeWritableFolder(const std::string& path, int& error);
