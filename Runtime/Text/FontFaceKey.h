#pragma once
// The key of an open font face: family (or face) name and FontStyle bits, ordered by name byte-wise, then style.
#include <cstdint>
#include <map>
#include <string>

struct FT_FaceRec_;
typedef FT_FaceRec_* FontFaceHandle;

struct FaceKey
{
    std::string name;
    uint32_t style = 0;

    bool operator<(const FaceKey& other) const
    {
        const int order = name.compare(other.name);
        return order != 0 ? order < 0 : style < other.style;
    }
    bool operator==(const FaceKey& other) const { return name == other.name && style == other.style; }
};

// Faces opened for one font (or none, for a key that failed to open); the font closes them.
typedef std::map<FaceKey, FontFaceHandle> FontFaceCache;
