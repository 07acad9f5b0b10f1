#include <gtest/gtest.h>

#include <string>

#include "Runtime/Shaders/OldShaderNames.h"

TEST(OldShaderNamesTests, OldNamesMapToCurrentOnesExactly)
{
    struct Case
    {
        const char* name;
        const char* expected; // null: not an old name
    } cases[] = {
        {" Glossy", "Specular"},
        {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
        {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
        {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
        {"Glossy", nullptr},   // the leading space is part of the old name
        {" glossy", nullptr},  // letter case matters
        {"Specular", nullptr}, // current names are not old ones
        {"", nullptr},
    };
    for (const Case& c : cases)
    {
        const char* found = Vitrail::LookupCurrentShaderName(c.name);
        if (c.expected == nullptr)
            EXPECT_EQ(found, nullptr) << c.name;
        else
            EXPECT_EQ(std::string(found != nullptr ? found : "<none>"), c.expected) << c.name;
    }
    EXPECT_EQ(Vitrail::LookupCurrentShaderName(nullptr), nullptr);
}
