#pragma once
// printf-style message text for the serialization code's log calls.
#include <string>

std::string FormatSerializeMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
