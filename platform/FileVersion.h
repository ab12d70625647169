#pragma once
#include <array>
#include <cstdint>
#include <string>

// A program's four-part file version: major, minor, build, revision, each
// 0..65535. Programs that carry one link the tavrok_fileversion library,
// which embeds the marker "TAVROK-FILE-VERSION:a.b.c.d" (NUL-terminated) in
// the program file; the version can then be read from the file without
// running the program.
struct FileVersionNumbers
{
	std::array<uint16_t, 4> m_aParts {};
};

// The marker's fixed beginning.
std::string GetFileVersionMarkerPrefix();

// "a.b.c.d" (each part 1 to 5 digits, at most 65535) into the four parts.
// False for anything else.
bool ParseFileVersionText(const std::string& text, FileVersionNumbers& version);

std::string FormatFileVersion(const FileVersionNumbers& version);

// Searches the file for the first well-formed marker. False when the file
// cannot be read, is not a regular file or holds none; version is then left
// untouched.
bool ReadFileVersion(const std::string& path, FileVersionNumbers& version);
