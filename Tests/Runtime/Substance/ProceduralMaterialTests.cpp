// Procedural materials: their stored form, the after-load rules that make them Broken, clones, animation
// steps, and generation through the worker into their textures.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Substance/SubstanceTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class ProceduralMaterialTest : public SubstanceFixture
{
protected:
    // The last upload of the texture's device id.
    const UploadRecordingDevice::Upload* LastUploadOf(const ProceduralTexture& texture) const
    {
        for (auto it = m_Device.uploads.rbegin(); it != m_Device.uploads.rend(); ++it)
            if (it->id == texture.GetTextureID())
                return &*it;
        return nullptr;
    }
};

TEST_F(ProceduralMaterialTest, AfterLoadMarksMaterialsThatCannotGenerateAsBroken)
{
    SubstanceArchive* package = MakePackage();
    struct Case
    {
        const char* what;
        bool package;
        bool textures;
        int32_t behavior;
        bool broken;
    };
    const Case cases[] = {
        {"no textures", true, false, 1, true},
        {"no package", false, true, 1, true},
        {"no package, baked", false, true, 3, false},
        {"package and textures", true, true, 1, false},
    };
    for (const Case& c : cases)
    {
        ProceduralMaterial* material = MakeMaterial(c.package ? package : nullptr, "Checker",
                                                    c.textures ? std::vector<uint32_t>{1} : std::vector<uint32_t>{}, c.behavior);
        EXPECT_EQ(material->HasFlag(kProceduralBroken), c.broken) << c.what;
    }
}

TEST_F(ProceduralMaterialTest, ReadingDropsTransientFlagsAndNamesAnUnnamedGraphAfterTheObject)
{
    ProceduralMaterial* source = MakeMaterial(nullptr, "Stone", {}, 0, 0x10000 | 0x1000 | 0x4 | 0x1);
    source->SetPrototypeName("");
    // 0x4000 ("removed from the system") stored in a file would keep the read material in the system's lists.
    source->SetFlags(0x10000 | 0x4000 | 0x1000 | 0x4 | 0x1);
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*source, bytes, 0);
    source->ClearFlag(0x4000);
    ProceduralMaterial* read = Make<ProceduralMaterial>();
    ReadObjectFromMemory(*read, bytes, 0);
    EXPECT_EQ(read->GetFlags(), 0x1000u | 0x4u);
    EXPECT_EQ(read->GetPrototypeName(), "Stone");
    EXPECT_EQ(source->GetFlags() & 0x10000u, 0u) << "a transfer clears InputsChanged in memory";
}

TEST_F(ProceduralMaterialTest, ACloneSharesTheTexturesUntilItsFirstRebuildAndHasNoHandle)
{
    SubstanceArchive* package = MakePackage();
    ProceduralMaterial* source = MakeMaterial(package, "Checker", {1}, 0, 0x24);
    ProceduralMaterial* clone = source->Clone();
    m_Objects.push_back(clone);
    EXPECT_EQ(clone->GetFlags(), 0x8Cu);
    EXPECT_EQ(clone->GetTextureReferences()[0].GetInstanceID(), source->GetTextureReferences()[0].GetInstanceID());
    EXPECT_EQ(clone->GetSubstanceHandle(), nullptr);
    EXPECT_EQ(clone->GetPrototypeName(), "Checker");

    // The instancing of a material copies a procedural one through its own clone.
    Orvel::Material* instance = Orvel::Material::GetInstantiatedMaterial(source, package, true);
    m_Objects.push_back(instance);
    EXPECT_EQ(instance->GetClassID(), ProceduralMaterial::kClassID);
    EXPECT_TRUE(static_cast<ProceduralMaterial*>(instance)->HasFlag(kProceduralTexturesNeedRefresh));
}

TEST_F(ProceduralMaterialTest, AnimationStepsFollowTheUpdateRate)
{
    ProceduralMaterial* material = MakeMaterial(nullptr, "Water", {}, 1);
    material->SetAnimationLastTime(1.0f);
    const struct
    {
        float time;
        float last;
    } steps[] = {{1.03f, 1.0f}, {1.05f, 1.05f}, {0.5f, 0.5f}};
    for (const auto& step : steps)
    {
        material->UpdateAnimation(step.time);
        EXPECT_FLOAT_EQ(material->GetAnimationLastTime(), step.last) << step.time;
    }
    material->SetAnimationUpdateRate(0);
    material->UpdateAnimation(9.0f);
    EXPECT_FLOAT_EQ(material->GetAnimationLastTime(), 0.5f);
}

TEST_F(ProceduralMaterialTest, TheWorkerGeneratesTheCheckerIntoItsTextureAndNothingWhenNothingChanged)
{
    SubstanceArchive* package = MakePackage();
    ProceduralMaterial* checker = MakeMaterial(package, "Checker", {1});
    ProceduralMaterial* ramp = MakeMaterial(package, "Ramp", {2});
    GenerateAll();
    ASSERT_FALSE(checker->HasFlag(kProceduralBroken));
    ASSERT_NE(checker->GetHandleHolder(), nullptr);
    EXPECT_EQ(checker->GetHandleHolder(), ramp->GetHandleHolder()) << "one batch, one handle";
    EXPECT_EQ(checker->GetHandleHolder()->shareCount, 2);

    ProceduralTexture* texture = checker->GetResolvedTextures()[0];
    EXPECT_EQ(texture->GetContentState(), ProceduralTexture::kContentGenerated);
    const UploadRecordingDevice::Upload* upload = LastUploadOf(*texture);
    ASSERT_NE(upload, nullptr);
    ASSERT_EQ(upload->width, 64);
    ASSERT_EQ(upload->bytes.size(), 64u * 64u * 4u);
    const substancekit::PackageOutput expected = SubstanceTestOutput(1, substancekit::kPatternChecker, 64, 8);
    for (int y = 0; y < 64; y += 5)
        for (int x = 0; x < 64; x += 3)
        {
            const uint8_t* colour = ((x / 8 + y / 8) % 2 == 0) ? expected.first : expected.second;
            ASSERT_EQ(std::memcmp(upload->bytes.data() + (y * 64 + x) * 4, colour, 4), 0) << x << "," << y;
        }

    const size_t uploads = m_Device.uploads.size();
    checker->RebuildTextures();
    GenerateAll();
    EXPECT_EQ(m_Device.uploads.size(), uploads) << "a generation with nothing changed computes nothing";
}

TEST_F(ProceduralMaterialTest, RegenerateAllKeepsTheTopLevelAsOneLevel)
{
    SubstanceArchive* package = MakePackage();
    ProceduralMaterial* material = MakeMaterial(package, "Checker", {1}, 1, kProceduralRegenerateAll);
    GenerateAll();
    ProceduralTexture* texture = material->GetResolvedTextures()[0];
    EXPECT_EQ(texture->GetBakedData().size(), 64u * 64u * 4u);
    EXPECT_EQ(texture->GetBakedParameters().mipLevels, 1);
}

} // namespace
