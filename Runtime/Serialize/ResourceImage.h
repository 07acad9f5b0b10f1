#pragma once
// Auxiliary data files of a serialized file that hold large arrays outside the object bodies.
#include <string>

#include "Runtime/Serialize/SerializeTypes.h"

struct ResourceImage
{
    UInt8* data = nullptr; // the whole file's bytes; null for a streamed image
    UInt32 size = 0;
    std::string path;
};

enum ResourceImageKind
{
    kResourceImageKind0 = 0,
    kResourceImageKind1 = 1,
    kStreamingResourceImage = 2, // read by offset and size, not mapped
    kResourceImageKindCount = 3
};

struct ResourceImageGroup
{
    ResourceImage* images[kResourceImageKindCount] = {nullptr, nullptr, nullptr};
};

// Where a streamed array lies inside its resource image.
struct StreamingInfo
{
    UInt32 offset = 0;
    UInt32 size = 0;
    std::string path;
};
