#pragma once
#include <functional>
#include <string>
#include <string_view>

// Walks text made of "Name=value" lines (settings and value files). Lines may
// end in "\n" or "\r\n"; a line without '=' (a comment or blank line) is
// passed over. The name is everything before the first '=', the value
// everything after it, neither trimmed.
void ForEachKeyValueLine(const std::string& contents,
                         const std::function<void(std::string_view name, std::string_view value)>& visit);
