// Face selection of a font: its embedded faces, its fallback fonts, the system fonts, the global fallbacks.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontEngine.h"
#include "Runtime/Text/SystemFonts.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Stores a face under a key; a face the entry held before is closed, never leaked.
void StoreFace(FontFaceCache& cache, const FaceKey& key, FontFaceHandle face)
{
    auto it = cache.find(key);
    if (it == cache.end())
    {
        cache.emplace(key, face);
        return;
    }
    if (it->second != face)
        CloseFontFace(it->second);
    it->second = face;
}
} // namespace

void Font::LoadFacesFromFontData()
{
    if (m_FontData.empty())
        return;
    FontFaceHandle face = OpenFontFaceFromMemory(m_FontData.data(), m_FontData.size(), 0);
    if (face == nullptr)
    {
        ErrorString("Failed to load font from memory");
        return;
    }
    const std::string family = face->family_name != nullptr ? face->family_name : "Unreadeable font name.";
    if (m_FontNames.empty() || m_FontNames.front() != family)
        m_FontNames.insert(m_FontNames.begin(), family);
    const uint32_t style = FontStyleOfFace(face);
    StoreFace(m_FaceCache, FaceKey{family, style}, face);
    // The embedded file also answers requests for the regular style of its family.
    if (style != 0)
        if (FontFaceHandle regular = OpenFontFaceFromMemory(m_FontData.data(), m_FontData.size(), 0))
            StoreFace(m_FaceCache, FaceKey{family, 0}, regular);
}

FontFaceHandle Font::FindFace(FontFaceCache& cache, const FaceKey& key, const std::vector<PPtr<Font>>& fallbacks)
{
    auto own = cache.find(key);
    if (own != cache.end())
        return own->second;
    for (const PPtr<Font>& reference : fallbacks)
    {
        Font* font = reference.Get();
        if (font == nullptr)
            continue;
        auto it = font->m_FaceCache.find(key);
        if (it != font->m_FaceCache.end())
            return it->second;
    }
    if (GetSystemFontMap() == nullptr)
        BuildSystemFontMap();
    const SystemFontMap& map = *GetSystemFontMap();
    auto system = map.find(key);
    if (system == map.end() || system->second.path.empty())
        return nullptr;
    // A key that fails to open stays cached as none.
    FontFaceHandle face = OpenFontFaceFromFile(system->second.path, system->second.faceIndex);
    cache[key] = face;
    return face;
}

FontFaceHandle Font::FindFaceWithCharacter(FontFaceCache& cache, const FaceKey& key,
                                           const std::vector<PPtr<Font>>& fallbacks, uint32_t c)
{
    FontFaceHandle face = FindFace(cache, key, fallbacks);
    if (face != nullptr && FaceGlyphIndex(face, c) != 0)
        return face;
    if (key.style != 0)
    {
        face = FindFace(cache, FaceKey{key.name, 0}, fallbacks);
        if (face != nullptr && FaceGlyphIndex(face, c) != 0)
            return face;
    }
    return nullptr;
}

FontFaceHandle Font::FindFaceForCharacter(FontFaceCache& cache, const std::vector<std::string>& names,
                                          const std::vector<PPtr<Font>>& fallbacks, uint32_t style, uint32_t c)
{
    for (const std::string& name : names)
    {
        if (FontFaceHandle face = FindFaceWithCharacter(cache, FaceKey{name, style}, fallbacks, c))
            return face;
        // "Family Bold Italic" names a style of "Family".
        std::string shortened = name;
        uint32_t shortenedStyle = style;
        bool suffix = false;
        size_t at = shortened.find(" Bold");
        if (at != std::string::npos)
        {
            shortened.erase(at, 5);
            shortenedStyle |= kFontStyleBold;
            suffix = true;
        }
        at = shortened.find(" Italic");
        if (at != std::string::npos)
        {
            shortened.erase(at, 7);
            shortenedStyle |= kFontStyleItalic;
            suffix = true;
        }
        if (suffix)
            if (FontFaceHandle face = FindFaceWithCharacter(cache, FaceKey{shortened, shortenedStyle}, fallbacks, c))
                return face;
    }
    for (const std::string& name : GetFallbackFontNames())
        if (FontFaceHandle face = FindFaceWithCharacter(cache, FaceKey{name, style}, fallbacks, c))
            return face;
    return nullptr;
}
