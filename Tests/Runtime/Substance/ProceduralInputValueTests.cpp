// Input values of procedural materials: clamping, integer rounding and enumerations, what counts as a change,
// the cache flag, pushes reaching the kit's patterns, and the relink a size or seed change asks for.
#include <gtest/gtest.h>

#include <cstring>

#include "Tests/Runtime/Substance/SubstanceTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class ProceduralInputValueTest : public SubstanceFixture
{
protected:
    // A material with one input and no package: its values are applied directly.
    ProceduralMaterial* MaterialWith(const SubstanceInput& input, int32_t behavior = 1)
    {
        return MakeMaterial(nullptr, "Values", {}, behavior, 0, {input});
    }
    static SubstanceValue Value(float v0, float v1 = 0)
    {
        SubstanceValue value;
        value.scalar[0] = v0;
        value.scalar[1] = v1;
        return value;
    }
};

TEST_F(ProceduralInputValueTest, NewValuesAreClampedRoundedAndMatchedToTheirChoices)
{
    struct Case
    {
        const char* what;
        int32_t type;
        int32_t internalType;
        bool clamp;
        float minimum;
        float maximum;
        float given;
        float stored;
    };
    const Case cases[] = {
        {"float above", 1, 0, true, 0, 1, 1.5f, 1},
        {"float below", 1, 0, true, 0, 1, -2, 0},
        {"float without clamp", 1, 0, false, 0, 1, 1.5f, 1.5f},
        {"integer down", 1, 4, false, 0, 0, 2.4f, 2},
        {"integer half up", 1, 4, false, 0, 0, 2.5f, 3},
        {"integer negative", 1, 4, false, 0, 0, -1.7f, -1},
        {"minimum above maximum, low", 1, 4, true, 5, 1, 3, 5},
        {"minimum above maximum, high", 1, 4, true, 5, 1, 7, 1},
        {"choice found", 7, 4, false, 0, 0, 7.9f, 7.9f},
        {"choice missing", 7, 4, false, 0, 0, 5, 3},
    };
    for (const Case& c : cases)
    {
        SubstanceInput input = SubstanceTestInput("v", c.internalType, 1);
        input.type = c.type;
        input.flags = c.clamp ? kSubstanceInputClamp : 0;
        input.minimum = c.minimum;
        input.maximum = c.maximum;
        input.value.scalar[0] = 0.5f; // no case stores this
        if (c.type == 7)
            input.enumValues = {{3, "three"}, {7, "seven"}};
        ProceduralMaterial* material = MaterialWith(input);
        material->ApplyInputValue("v", Value(c.given));
        EXPECT_FLOAT_EQ(material->FindInput("v")->value.scalar[0], c.stored) << c.what;
        EXPECT_NE(material->FindInput("v")->flags & kSubstanceInputValueChanged, 0u) << c.what;
    }
}

TEST_F(ProceduralInputValueTest, OnlyARealChangeCountsAndCachedMaterialsForgetTheirCache)
{
    for (int32_t behavior : {1, 4, 5})
    {
        SubstanceInput number = SubstanceTestInput("n", 1, 1);
        number.value.scalar[0] = 0.25f;
        SubstanceInput image = SubstanceTestInput("image", 5, 2);
        image.type = 8;
        ProceduralMaterial* material = MakeMaterial(nullptr, "Values", {}, behavior, 0, {number, image});
        material->ApplyInputValue("n", Value(0.25f));
        EXPECT_EQ(material->FindInput("n")->flags & kSubstanceInputValueChanged, 0u) << "the same number";
        EXPECT_FALSE(material->HasFlag(kProceduralInputsChanged));
        SubstanceValue sameTexture;
        material->ApplyInputValue("image", sameTexture);
        EXPECT_NE(material->FindInput("image")->flags & kSubstanceInputValueChanged, 0u) << "the same texture";
        EXPECT_EQ(material->HasFlag(kProceduralInputsChanged), behavior != 1) << behavior;
        material->ApplyInputValue("missing", Value(1));
    }
}

TEST_F(ProceduralInputValueTest, ASeedChangeOfASizeAndSeedLinkedMaterialIsRelinkedByTheWorker)
{
    SubstanceArchive* package = MakeInputPackage();
    SubstanceInput seed = SubstanceTestInput("$randomseed", 4, 0, {11});
    seed.value.scalar[0] = 1;
    seed.internalIndex = 1; // in a link of the whole package
    ProceduralMaterial* material = MakeMaterial(package, "Noise", {11}, 1, kProceduralSizeAndSeedLinked, {seed});
    GenerateAll();
    ASSERT_FALSE(material->HasFlag(kProceduralBroken));
    ASSERT_NE(material->GetHandleHolder(), nullptr);
    EXPECT_EQ(material->FindInput("$randomseed")->internalIdentifier, 21u) << "learnt from a link of its own";
    EXPECT_EQ(material->FindInput("$randomseed")->internalIndex, uint32_t(-1)) << "a constant of the linked data";
    const ProceduralTexture* texture = material->GetResolvedTextures()[0];
    const std::vector<uint8_t> first = m_Device.uploads.back().bytes;
    ASSERT_EQ(m_Device.uploads.back().id, texture->GetTextureID());

    SubstanceSystem& system = *GetSubstanceSystem();
    const float seven[4] = {7, 0, 0, 0};
    // Applied by the worker just before the generation: the flag goes, the handle is released and the
    // material waits for a packing of its own.
    system.QueueGeneration(material);
    material->SetInputValue("$randomseed", seven);
    GenerateAll();
    EXPECT_FALSE(material->HasFlag(kProceduralSizeAndSeedLinked));
    ASSERT_NE(material->GetHandleHolder(), nullptr) << "linked again";
    EXPECT_EQ(material->FindInput("$randomseed")->internalIndex, 1u) << "now an input of the handle";
    EXPECT_NE(m_Device.uploads.back().bytes, first) << "the noise follows the new seed";
}

TEST_F(ProceduralInputValueTest, PushedTimeMovesTheRingsAndAFailedPushStillClearsTheFlags)
{
    SubstanceArchive* package = MakeInputPackage();
    ProceduralMaterial* material =
        MakeMaterial(package, "Rings", {10}, 1, 0, {SubstanceTestInput("$time", 0, 20, {10})});
    GenerateAll();
    ASSERT_FALSE(material->HasFlag(kProceduralBroken));
    const std::vector<uint8_t> still = m_Device.uploads.back().bytes;
    const float half[4] = {0.5f, 0, 0, 0};
    material->SetInputValue("$time", half);
    GetSubstanceSystem()->QueueGeneration(material);
    GenerateAll();
    ASSERT_NE(m_Device.uploads.back().bytes, still);
    // Half a second moves 2-pixel rings by one pixel: a pixel 5.5 from the centre now reads ring 2 (first colour).
    const uint8_t* moved = m_Device.uploads.back().bytes.data() + (8 * 16 + 13) * 4;
    EXPECT_EQ(std::memcmp(moved, SubstanceTestOutput(10, 3, 16, 2).first, 3), 0);

    SubstanceInput& time = *material->FindInput("$time");
    time.internalType = 6;
    time.flags |= kSubstanceInputValueChanged;
    LogCapture log;
    GetSubstanceSystem()->QueueGeneration(material);
    GenerateAll();
    EXPECT_TRUE(log.Contains("unsupported substance input type"));
    EXPECT_EQ(time.flags & (kSubstanceInputValueChanged | kSubstanceInputDirty), 0u);
}
} // namespace
