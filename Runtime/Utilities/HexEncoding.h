#pragma once
// Hexadecimal text of byte runs and UUIDs.
#include <cstddef>
#include <cstdint>
#include <string>

// 2 x count lowercase characters, high nibble first.
std::string HexEncode(const void* bytes, size_t count);
// count bytes from 2 x count hexadecimal digits; other characters are not checked. Bytes whose digits lie past
// the end of the text become 0.
void HexDecode(const char* text, size_t count, void* bytes);

// 16 bytes from the system's UUID generator.
void GenerateUUID(uint8_t bytes[16]);
// 32 lowercase characters: for each word in order its eight nibbles, least significant first.
std::string UUIDToHexString(const uint32_t words[4]);
