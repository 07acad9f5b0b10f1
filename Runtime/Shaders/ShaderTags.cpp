#include "Runtime/Shaders/ShaderTags.h"

#include <map>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Utilities/Word.h"

namespace Vitrail
{
unsigned gShaderTagGeneration = 1;

namespace
{
struct CaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const { return StrICmp(a, b) < 0; }
};
typedef std::map<std::string, int, CaseInsensitiveLess, StlAllocator<std::pair<const std::string, int>, kMemShader>>
    TagMap;

// Main thread only, like the parser that fills it.
TagMap& Registry()
{
    static TagMap registry;
    return registry;
}
} // namespace

int GetShaderTagID(const std::string& text)
{
    TagMap& registry = Registry();
    TagMap::iterator found = registry.find(text);
    if (found != registry.end())
        return found->second;
    const int id = int(registry.size());
    registry.emplace(text, id);
    return id;
}

std::string GetShaderTagName(int id)
{
    for (const auto& entry : Registry())
        if (entry.second == id)
            return entry.first;
    return "<unknown tag>";
}

void ClearShaderTags()
{
    Registry().clear();
    ++gShaderTagGeneration;
}
} // namespace Vitrail
