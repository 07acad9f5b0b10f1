#include "Runtime/Shaders/Keywords.h"

#include <cstring>
#include <map>
#include <string>

namespace
{
const char* const kBuiltinKeywords[] = {
    "SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE", "SHADOWS_OFF", "SHADOWS_DEPTH",
    "SHADOWS_SCREEN", "SHADOWS_CUBE", "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE", "LIGHTMAP_OFF",
    "LIGHTMAP_ON", "DIRLIGHTMAP_OFF", "DIRLIGHTMAP_ON", "VERTEXLIGHT_ON", "SOFTPARTICLES_ON", "HDR_LIGHT_PREPASS_ON",
};

typedef std::map<std::string, int> KeywordMap;
KeywordMap* gKeywords = nullptr;

int IndexInMap(KeywordMap& keywords, const char* name)
{
    auto found = keywords.find(name);
    if (found != keywords.end())
        return found->second;
    int count = int(keywords.size());
    if (count >= kMaxShaderKeywords)
        return kMaxShaderKeywords;
    keywords.emplace(name, count);
    return count;
}
} // namespace

int KeywordRegistry::GetKeywordIndex(const char* name)
{
    if (gKeywords == nullptr)
    {
        gKeywords = new KeywordMap();
        for (const char* keyword : kBuiltinKeywords)
            IndexInMap(*gKeywords, keyword);
    }
    return IndexInMap(*gKeywords, name != nullptr ? name : "");
}

void KeywordRegistry::Destroy()
{
    delete gKeywords;
    gKeywords = nullptr;
}

ShaderKeywordMask KeywordMaskFromNames(const char* const* names, int count)
{
    ShaderKeywordMask mask = 0;
    for (int i = 0; i < count; ++i)
        EnableKeyword(mask, KeywordRegistry::GetKeywordIndex(names[i]));
    return mask;
}

ShaderKeywordMask KeywordRegistry::g_GlobalMask = 0;
