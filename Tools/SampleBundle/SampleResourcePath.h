#pragma once
// The resource manager finds its entries by path in lower case (ASCII letters only are folded).
#include <string>

inline std::string SampleResourcePath(std::string path)
{
    for (char& c : path)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return path;
}
