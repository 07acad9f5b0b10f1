#pragma once
// The MD5 digest (RFC 1321) of a byte range.
#include <cstdint>
#include <string>

// Writes the 16-byte digest of the bytes into output; true unless the digest could not be made.
bool ComputeMD5(const uint8_t* bytes, uint32_t length, uint8_t output[16]);
// The digest as 32 lowercase hexadecimal digits.
std::string MD5HexDigest(const std::string& bytes);
