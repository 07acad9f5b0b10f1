#pragma once
// Whole-file helpers over the C standard file functions. Relative paths are resolved against the base directory.
#include <cstddef>
#include <cstdio>
#include <string>

// fopen of the path with the mode of the index ("rb", "wb", "r+b", "ab"); null on failure or another index.
FILE* OpenFileWithMode(const std::string& path, int mode);
// True when the file has at least length bytes and exactly length bytes were read.
bool ReadFileIntoBuffer(const std::string& path, void* buffer, size_t length);
// Writes the bytes to the path (truncating); true only when every byte reached the file.
bool WriteBufferToFile(const void* data, size_t length, const std::string& path);

// Reads the whole file through resize(target, size), which returns room for size bytes (null when it has none).
// On failure resize(target, 0) empties the target.
bool ReadWholeFile(const std::string& path, char* (*resize)(void* target, size_t size), void* target);

// The whole file as a string (any string type with resize and data, such as TempString); false when the file
// cannot be opened, its size cannot be told or it reads short (the string is then emptied).
template <class String>
bool ReadStringFromFile(String* outData, const std::string& path)
{
    return ReadWholeFile(
        path,
        [](void* target, size_t size) -> char* {
            String& text = *static_cast<String*>(target);
            text.resize(size);
            return text.data();
        },
        outData);
}
