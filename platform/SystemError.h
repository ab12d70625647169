#pragma once
#include <string>

// The system's wording for an errno value ("Not a directory"), safe to call
// from any thread: saves and loads run on threads of their own.
std::string DescribeSystemError(int error);
