// libFuzzer target over font files found in the system's font folder: the input is the one file of an otherwise
// empty folder (a face or a collection of faces), scanned into the system font map as a font's first need for a
// system face builds it; every face the map keeps is opened by its key and asked for a glyph.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Host/DeviceProfile.h"
#include "Runtime/Text/FontEngine.h"
#include "Runtime/Text/SystemFonts.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

namespace
{
std::string s_FontFile;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("orvel-system-font-fuzz-" + std::to_string(getpid()));
    fs::create_directories(folder);
    s_FontFile = (folder / "Fuzzed.ttc").string();
    // The fuzzed file is the whole font folder; no catalogue answers for it.
    host::DeviceProfile profile = host::GetDeviceProfile();
    profile.fontFolders = {folder.string()};
    profile.fontCatalogue.clear();
    host::SetDeviceProfile(profile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream file(s_FontFile, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    DestroySystemFontMap();
    BuildSystemFontMap();
    for (const auto& [key, location] : *GetSystemFontMap())
    {
        if (FontFaceHandle face = OpenFontFaceFromFile(location.path, location.faceIndex))
        {
            FaceGlyphIndex(face, 'A');
            CloseFontFace(face);
        }
    }
    DestroySystemFontMap();
    return 0;
}
