#include "Runtime/Text/SystemFonts.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Platform/Host/PlatformQueries.h"
#include "Runtime/Text/FontEngine.h"
#include "Runtime/Text/SystemFontRowSets.h"

namespace
{
std::unique_ptr<SystemFontCatalogue> g_Catalogue;
std::unique_ptr<std::vector<std::string>> g_FontDirectories;
std::unique_ptr<std::vector<std::string>> g_FallbackNames;
std::unique_ptr<SystemFontMap> g_SystemFontMap;

const char* const kCanonicalStyleNames[4] = {"Regular", "Bold", "Italic", "Bold Italic"};

uint32_t StyleBitsOfFlags(int32_t styleFlags)
{
    return ((styleFlags & 2) != 0 ? 1u : 0u) | ((styleFlags & 1) != 0 ? 2u : 0u);
}

// The folder's entries as full paths, byte-wise sorted, without "." and "..".
std::vector<std::string> ListFolder(const std::string& folder)
{
    std::vector<std::string> entries;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return entries;
    while (dirent* entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        entries.push_back(folder + "/" + name);
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A real directory: links are not followed.
bool IsPlainDirectory(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void AddFontSubdirectories(const std::string& folder, std::vector<std::string>& out)
{
    for (const std::string& entry : ListFolder(folder))
    {
        if (!IsPlainDirectory(entry))
            continue;
        out.push_back(entry);
        AddFontSubdirectories(entry, out);
    }
}

std::string LowerExtension(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

std::string FileBaseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}
} // namespace

void FontCatalogue::AddFace(SystemFontCatalogue& catalogue, const std::string& file, int32_t faceIndex,
                            const std::string& family, const std::string& styleName, int32_t styleFlags,
                            int32_t faceFlags)
{
    CatalogueFace& face = catalogue[file][faceIndex];
    face.family = family;
    face.styleName = styleName;
    face.styleFlags = styleFlags;
    face.faceFlags = faceFlags;
}

void BuildSystemFontCatalogue(SystemFontCatalogue& catalogue)
{
    if (!catalogue.empty())
        return;
    AddSystemFontRowSet(catalogue, ChooseSystemFontRowSet());
    // The profile's own files come last: they describe what this machine holds, which the phone's sets do
    // not know, and win where a key is in both.
    for (const host::FontCatalogueRow& row : PlatformFontCatalogue())
        FontCatalogue::AddFace(catalogue, row.file, row.faceIndex, row.family, row.styleName, row.styleFlags,
                               row.faceFlags);
}

void CreateSystemFontTables()
{
    g_Catalogue = std::make_unique<SystemFontCatalogue>();
    g_FontDirectories = std::make_unique<std::vector<std::string>>();
    g_FallbackNames = std::make_unique<std::vector<std::string>>();
}

void DestroySystemFontTables()
{
    g_Catalogue.reset();
    g_FontDirectories.reset();
    g_FallbackNames.reset();
}

SystemFontCatalogue& GetSystemFontCatalogue()
{
    if (g_Catalogue == nullptr)
        g_Catalogue = std::make_unique<SystemFontCatalogue>();
    return *g_Catalogue;
}

bool LookUpFontCatalogue(const std::string& name, int32_t faceIndex, bool& found, FontFileFaceInfo& info,
                         int32_t& faceCount)
{
    SystemFontCatalogue& catalogue = GetSystemFontCatalogue();
    BuildSystemFontCatalogue(catalogue);
    found = false;
    auto file = catalogue.find(name);
    if (file == catalogue.end() || file->second.empty())
        return false;
    faceCount = file->second.rbegin()->first + 1;
    auto face = file->second.find(faceIndex);
    if (face != file->second.end())
    {
        found = true;
        info.family = face->second.family;
        info.styleName = face->second.styleName;
        info.styleFlags = face->second.styleFlags;
        info.faceFlags = face->second.faceFlags;
    }
    return true;
}

bool GetFontFileFaceInfo(const std::string& path, int32_t faceIndex, FontFileFaceInfo& info, int32_t& faceCount)
{
    bool found = false;
    if (LookUpFontCatalogue(FileBaseName(path), faceIndex, found, info, faceCount))
        return found;
    FT_Face face = OpenFontFaceFromFile(path, faceIndex);
    if (face == nullptr)
        return false;
    faceCount = static_cast<int32_t>(std::min<FT_Long>(face->num_faces, 0x7FFFFFFF));
    const bool ok = face->family_name != nullptr;
    if (ok)
    {
        info.family = face->family_name;
        info.styleName = face->style_name != nullptr ? face->style_name : "";
        info.styleFlags = static_cast<int32_t>(face->style_flags & 0x7FFFFFFF);
        info.faceFlags = static_cast<int32_t>(face->face_flags & 0x7FFFFFFF);
    }
    CloseFontFace(face);
    return ok;
}

std::vector<std::string> ListSystemFontFiles()
{
    if (g_FontDirectories == nullptr)
        g_FontDirectories = std::make_unique<std::vector<std::string>>();
    std::vector<std::string>& directories = *g_FontDirectories;
    directories.clear();
    for (const std::string& root : PlatformFontFolders())
    {
        directories.push_back(root);
        AddFontSubdirectories(root, directories);
    }
    std::vector<std::string> files;
    for (const std::string& directory : directories)
        for (const std::string& entry : ListFolder(directory))
        {
            const std::string extension = LowerExtension(entry);
            if (extension == "ttf" || extension == "ttc" || extension == "otf" || extension == "dfont")
                files.push_back(entry);
        }
    return files;
}

void BuildSystemFontMap()
{
    g_SystemFontMap = std::make_unique<SystemFontMap>();
    SystemFontMap& map = *g_SystemFontMap;
    for (const std::string& file : ListSystemFontFiles())
    {
        int32_t faceCount = 1;
        // The count is the file's own word (up to 2^31 in a collection's header) and each face opens the file
        // again: only as many faces are read as a font collection holds in practice.
        for (int32_t j = 0; (j < faceCount && j < kMaxSystemFontFaces) || j == 0; ++j)
        {
            FontFileFaceInfo info;
            if (!GetFontFileFaceInfo(file, j, info, faceCount) || (info.faceFlags & 1) == 0)
                continue;
            const uint32_t style = StyleBitsOfFlags(info.styleFlags);
            const FaceKey key{info.family, style};
            auto it = map.find(key);
            if (it == map.end())
                map.emplace(key, SystemFontLocation{file, j});
            else if ((it->second.path != file || it->second.faceIndex != j) &&
                     info.styleName == kCanonicalStyleNames[style])
                it->second = SystemFontLocation{file, j};
        }
    }
}

void DestroySystemFontMap() { g_SystemFontMap.reset(); }

const SystemFontMap* GetSystemFontMap() { return g_SystemFontMap.get(); }

const std::vector<std::string>& GetFallbackFontNames()
{
    if (g_FallbackNames == nullptr)
        g_FallbackNames = std::make_unique<std::vector<std::string>>();
    std::vector<std::string>& names = *g_FallbackNames;
    if (names.empty())
    {
        names = {"Arial", "Arial Unicode MS", "Microsoft Sans Serif", "Microsoft YaHei", "Gulim", "Malgun Gothic",
                 "MS Gothic"};
        for (const std::string& name : PlatformFallbackFontNames())
            names.push_back(name);
        names.push_back("LastResort");
    }
    return names;
}
