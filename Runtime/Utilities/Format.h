#pragma once
// printf-style formatting of engine messages. Only constant formats belong here: text from outside is passed as
// an argument ("%s"), never as the format.
#include <cstdarg>
#include <cstddef>
#include <string>

// Formats into the caller's buffer (always terminated when size > 0); the length the full text would have.
int FormatToBuffer(char* buffer, size_t size, const char* format, va_list arguments) __attribute__((format(printf, 3, 0)));
// Formats into a 10240-byte buffer: longer results are cut to 10239 characters.
std::string VFormat(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
