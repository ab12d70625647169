#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kSampleRateHz = 44100;

// Synthesises the named sound effect (a sample base name such as
// "ui_click") at kSampleRateHz, levelled and faded at both ends. False when
// the name is not one of the game's samples.
bool SynthesiseSample(const std::string& strName, std::vector<float>& vecOut);

// Every name SynthesiseSample knows, in a fixed order.
std::vector<std::string> ListSampleNames();
