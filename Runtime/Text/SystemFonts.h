#pragma once
// The system's fonts: every scalable face of the platform's font files, keyed by family and style, built
// once on first need from a directory scan and the platform's catalogue of known files (so those files are
// not opened), and the global list of fallback family names.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Text/FontFaceKey.h"

struct CatalogueFace
{
    std::string family;
    std::string styleName;
    int32_t styleFlags = 0; // FreeType's: 1 italic, 2 bold
    int32_t faceFlags = 0;  // FreeType's: bit 0 scalable
};

// File base name → face index → face.
typedef std::map<std::string, std::map<int32_t, CatalogueFace>> SystemFontCatalogue;

struct SystemFontLocation
{
    std::string path;
    int32_t faceIndex = 0;
};
typedef std::map<FaceKey, SystemFontLocation> SystemFontMap;

namespace FontCatalogue
{
void AddFace(SystemFontCatalogue& catalogue, const std::string& file, int32_t faceIndex, const std::string& family,
             const std::string& styleName, int32_t styleFlags, int32_t faceFlags);
}

// Fills the catalogue once: nothing when it has entries; else the phone's system font set for the profile's
// system version, then one record per row of the device profile's own font catalogue.
void BuildSystemFontCatalogue(SystemFontCatalogue& catalogue);

void CreateSystemFontTables();
void DestroySystemFontTables();
SystemFontCatalogue& GetSystemFontCatalogue();

struct FontFileFaceInfo
{
    std::string family;
    std::string styleName;
    int32_t styleFlags = 0;
    int32_t faceFlags = 0;
};
// False when the file is not in the catalogue (then faceCount is untouched); else true with found and, when
// found, the face, and faceCount = highest catalogued index + 1.
bool LookUpFontCatalogue(const std::string& name, int32_t faceIndex, bool& found, FontFileFaceInfo& info,
                         int32_t& faceCount);
// From the catalogue when it knows the file, else from the file's face; false when neither gives a family.
bool GetFontFileFaceInfo(const std::string& path, int32_t faceIndex, FontFileFaceInfo& info, int32_t& faceCount);

// Font files (ttf, ttc, otf, dfont) under the platform's font folders, depth first in byte-wise order.
// Links to directories are not followed, so a link back to a parent cannot make the scan endless.
std::vector<std::string> ListSystemFontFiles();

// The faces read of one system font file at most.
constexpr int32_t kMaxSystemFontFaces = 64;
void BuildSystemFontMap();
void DestroySystemFontMap();
// Null until built.
const SystemFontMap* GetSystemFontMap();

// The global fallback family names, filled on first use: the engine's list, the platform's, "LastResort".
const std::vector<std::string>& GetFallbackFontNames();
