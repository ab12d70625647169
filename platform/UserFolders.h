#pragma once
#include <string>

// The user's documents folder: $XDG_DOCUMENTS_DIR, else the XDG user-dirs
// file's entry, else ~/Documents. No trailing separator; empty when no home
// folder is known. Nothing is created.
std::string GetUserDocumentsFolder();

// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config. No
// trailing separator; empty when no home folder is known.
std::string GetUserConfigFolder();
