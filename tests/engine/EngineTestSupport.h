#pragma once
#include <cstddef>
#include <string>

// A fresh folder below the system's temporary folder, made for this process.
std::string MakeTemporaryFolder(const std::string& name);

// What the running test has written to this process's log file so far.
std::string ReadLogText();

// True when a display is there to open windows on.
bool HasDisplay();

// Points the documents folder at a fresh temporary folder and returns it.
std::string UseTemporaryDocumentsFolder();

// A folder path below root of about the length given, in names the system
// accepts one by one; nothing is made.
std::string LongFolder(const std::string& root, size_t length);

// Points the documents folder at LongFolder(root, length) and returns it.
std::string UseLongDocumentsFolder(const std::string& root, size_t length);
