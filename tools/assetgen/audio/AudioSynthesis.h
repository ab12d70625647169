#pragma once
#include <string>

// Synthesises the sound effect with this base name (e.g. "ui_alert") as a
// 16-bit mono WAV file. False when the name is not a known sample or the
// file cannot be written.
bool WriteSampleWav(const std::string& baseName, const std::string& outputPath);

// Synthesises the music track with this base name ("track01" .. "track05")
// as an Ogg Vorbis file. False when the name is unknown or writing fails.
bool WriteMusicOgg(const std::string& baseName, const std::string& outputPath);
