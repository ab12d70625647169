#pragma once
#include <cstdint>
#include <string_view>

// Range-checked decimal parsing for numbers that come from outside the
// program (files, command lines, server replies). The whole text must be one
// or more ASCII digits, with no sign and no blanks; a value above maxValue is
// refused rather than wrapped. Returns false and leaves value untouched on
// refusal.
bool ParseDecimalU32(std::string_view text, uint32_t maxValue, uint32_t& value);
