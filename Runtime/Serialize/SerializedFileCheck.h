#pragma once
// Why a serialized file on disk cannot be opened, as far as its 20-byte header tells: for the line that names
// the file before a start-up failure.
#include <string>

// Empty when the header is readable and agrees with the file's length; else "'PATH': REASON (at offset N)".
std::string DescribeSerializedFileHeader(const std::string& path);
