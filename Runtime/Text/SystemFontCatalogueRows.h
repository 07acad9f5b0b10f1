#pragma once
// The constant rows of the phone's system font catalogue: the newest system's files in full (some written
// compactly, expanded by SystemFontRowSets.cpp), the older systems' sets as differences from it. Plain data.
#include <cstddef>
#include <cstdint>
#include <span>

namespace systemfontrows
{
// Which row sets an entry belongs to, oldest system first.
enum : uint8_t
{
    kSetA = 1,  // 7.0 up to 8.0
    kSetB = 2,  // 8.0 up to 8.1
    kSetC = 4,  // 8.1 up to 8.2
    kSetD = 8,  // 8.2 up to 9.0
    kSetE = 16, // 9.0 and later
};

struct FaceRow
{
    const char* file;
    int32_t face;
    const char* family;
    const char* style;
    int32_t styleFlags;
    int32_t faceFlags;
};

struct SuffixStyle
{
    const char* suffix; // with its leading '-'
    const char* style;
};

// One face-0 file per suffix: key prefix + suffix, the shared family, the suffix's style.
struct SingleFaceFamily
{
    const char* keyPrefix;
    const char* family;
    const SuffixStyle* suffixes;
    size_t suffixCount;
    int32_t faceFlags;
    uint8_t sets;
};

struct KeptFile
{
    const char* file;
    uint8_t sets;
};

struct FaceCut
{
    const char* file;
    uint8_t sets;
    int32_t lastFace;
};

struct ChangedFace
{
    uint8_t sets;
    FaceRow row;
};

struct CopiedFile
{
    const char* file;
    const char* source;
    uint8_t sets;
    int32_t lastFace; // -1: every face of the source
};

struct OlderFace
{
    uint8_t sets;
    FaceRow row;
};

struct RowTables
{
    std::span<const FaceRow> latestFaces;
    std::span<const char* const> notoFamilies;       // single-face "<family without spaces>-Regular" files
    std::span<const char* const> pingFangWeights;    // in face order
    std::span<const char* const> pingFangFamilies;   // three per weight, then the hidden three
    std::span<const SingleFaceFamily> singleFaceFamilies;
    std::span<const KeptFile> keptFiles;
    std::span<const FaceCut> faceCuts;
    std::span<const ChangedFace> changedFaces;
    std::span<const CopiedFile> copiedFiles;
    std::span<const OlderFace> olderFaces;
};

RowTables GetRowTables();
} // namespace systemfontrows
