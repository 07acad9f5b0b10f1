// A renderer's property block: appended and set records, lookups by shape, colour conversion and the shape
// and component checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
const char kShapeMessage[] = "The material property is different from already stored property.";

std::vector<float> Words(const RendererPropertyBlock& block)
{
    std::vector<float> words(block.GetValues().Size());
    if (!words.empty())
        memcpy(words.data(), block.GetValues().Data(), words.size() * sizeof(float));
    return words;
}

// Linear colour space for the life of the object (player settings asking for it, a device supporting it).
class LinearColorSpace
{
public:
    LinearColorSpace()
    {
        m_Settings = static_cast<PlayerSettings*>(
            Object::CreateObjectByClassID(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Settings->m_ActiveColorSpace = 1;
        SetGlobalManager(kPlayerSettings, m_Settings);
        SetLinearColorSpaceSupportFunction([] { return true; });
    }
    ~LinearColorSpace()
    {
        SetLinearColorSpaceSupportFunction(nullptr);
        SetGlobalManager(kPlayerSettings, nullptr);
        DeleteObjectImmediately(m_Settings);
    }
    LinearColorSpace(const LinearColorSpace&) = delete;
    LinearColorSpace& operator=(const LinearColorSpace&) = delete;

private:
    PlayerSettings* m_Settings;
};

TEST(RendererPropertyBlock, AppendsKeepEveryRecordAndLookupsTakeTheFirst)
{
    RendererPropertyBlock block;
    block.AddFloat(7, 1.0F);
    block.AddFloat(7, 2.0F);
    ASSERT_EQ(block.GetProperties().Size(), 2u);
    EXPECT_EQ(*block.FindFloat(7), 1.0F);
    block.SetFloat(7, 3.0F);
    EXPECT_EQ(Words(block), (std::vector<float>{3.0F, 2.0F}));

    const float matrix[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    block.AddMatrix(8, matrix);
    const RendererPropertyRecord& record = block.GetProperties()[2];
    EXPECT_EQ(record.rows, 4);
    EXPECT_EQ(record.columns, 4);
    EXPECT_EQ(record.offset, 2);
    EXPECT_EQ(block.Find(8, 4, 4)[15], 16.0F);
    // The shape takes part in the lookup.
    EXPECT_EQ(block.FindVector(8), nullptr);
    EXPECT_EQ(block.FindFloat(9), nullptr);

    // The device takes the block's records and words as they are.
    RecordingGfxDevice device;
    device.SetPerRendererProperties(block.GetView());
    ASSERT_EQ(device.GetPerRendererRecords().Size(), 3u);
    EXPECT_EQ(device.GetPerRendererRecords()[2].offset, 2);
    ASSERT_EQ(device.GetPerRendererValues().Size(), 18u);
    EXPECT_EQ(device.GetPerRendererValues()[17], 0x41800000u); // 16.0f
}

TEST(RendererPropertyBlock, SetOperationsOnAnotherShapeChangeNothing)
{
    RendererPropertyBlock block;
    block.AddFloat(1, 4.0F);
    block.AddTexture(2, 2, 55);
    const float vector[4] = {1, 2, 3, 4};
    struct Case
    {
        const char* what;
        void (*set)(RendererPropertyBlock&, const float*);
    };
    const Case cases[] = {
        {"vector on a float", [](RendererPropertyBlock& b, const float* v) { b.SetVector(1, v); }},
        {"component of 4 on a float", [](RendererPropertyBlock& b, const float*) { b.SetComponent(1, 4, 0, 9); }},
        {"vector on a texture",
         [](RendererPropertyBlock& b, const float* v) { b.SetVector(2, v); }},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        c.set(block, vector);
        EXPECT_NE(log.Text().find(kShapeMessage), std::string::npos) << c.what;
        EXPECT_EQ(block.GetProperties().Size(), 2u) << c.what;
        EXPECT_EQ(block.GetValues()[0], 0x40800000u) << c.what; // 4.0f
        EXPECT_EQ(block.GetValues()[1], 55u) << c.what;
    }
}

TEST(RendererPropertyBlock, SetComponentMakesAZeroedRecordAndRefusesComponentsOutsideIt)
{
    RendererPropertyBlock block;
    block.SetComponent(3, 4, 2, 5.0F);
    ASSERT_EQ(block.GetProperties().Size(), 1u);
    EXPECT_EQ(Words(block), (std::vector<float>{0, 0, 5, 0}));
    block.SetComponent(3, 4, 0, 1.0F);
    EXPECT_EQ(Words(block), (std::vector<float>{1, 0, 5, 0}));

    block.AddFloat(4, 8.0F);
    // Component numbers from animation data: none may reach past its record into the next one.
    const int refused[][2] = {{4, 4}, {4, -1}, {5, 0}, {0, 0}, {1, 1}};
    for (const auto& c : refused)
    {
        LogCapture log;
        block.SetComponent(3, c[0], c[1], 7.0F);
        EXPECT_NE(log.Text(), "") << c[0] << " " << c[1];
        EXPECT_EQ(Words(block), (std::vector<float>{1, 0, 5, 0, 8})) << c[0] << " " << c[1];
    }
}

TEST(RendererPropertyBlock, SetTextureChangesOnlyItsOwnWord)
{
    RendererPropertyBlock block;
    block.AddTexture(1, 2, 10);
    const float after[4] = {5, 6, 7, 8};
    block.AddVector(2, after);
    block.SetTexture(1, 4, 11);
    EXPECT_EQ(block.GetValues()[0], 11u);
    EXPECT_EQ(block.GetProperties()[0].textureDimension, 4);
    EXPECT_EQ(std::vector<float>(block.FindVector(2), block.FindVector(2) + 4), (std::vector<float>{5, 6, 7, 8}));
    block.SetTexture(3, 2, 12); // a new id appends
    EXPECT_EQ(block.GetProperties().Size(), 3u);
    EXPECT_EQ(block.GetValues()[5], 12u);
}

TEST(RendererPropertyBlock, ColoursConvertOnlyInLinearSpace)
{
    {
        RendererPropertyBlock block;
        block.AddColor(1, ColorRGBAf(0.5F, 0.25F, 1.0F, 0.5F));
        EXPECT_EQ(Words(block), (std::vector<float>{0.5F, 0.25F, 1.0F, 0.5F}));
        block.SetColorComponent(2, 4, 3, 0.5F);
        EXPECT_EQ(block.FindVector(2)[3], 0.5F);
    }
    LinearColorSpace linear;
    RendererPropertyBlock block;
    const ColorRGBAf color(0.5F, 0.02F, 0.9F, 0.3F);
    block.AddColor(1, color);
    EXPECT_NEAR(block.FindVector(1)[0], std::pow((0.5F + 0.055F) / 1.055F, 2.4F), 1e-6);
    EXPECT_FLOAT_EQ(block.FindVector(1)[1], 0.02F / 12.92F);
    EXPECT_EQ(block.FindVector(1)[3], 0.3F); // alpha as it is
    ColorRGBAf back;
    ASSERT_TRUE(block.GetColor(1, back));
    EXPECT_NEAR(back.r, color.r, 1e-4);
    EXPECT_NEAR(back.g, color.g, 1e-4);
    EXPECT_NEAR(back.b, color.b, 1e-4);
    EXPECT_EQ(back.a, color.a);
    EXPECT_FALSE(block.GetColor(2, back));

    // Animated colours convert whatever the component, alpha included.
    block.SetColorComponent(2, 4, 3, 0.5F);
    EXPECT_NEAR(block.FindVector(2)[3], std::pow((0.5F + 0.055F) / 1.055F, 2.4F), 1e-6);
}

TEST(RendererPropertyBlock, ABlockOverStreamRecordsCopiesValuesAndChecksOffsets)
{
    RendererPropertyRecord records[2];
    records[0].name = 1;
    records[0].offset = 0;
    records[1].name = 2;
    records[1].columns = 4;
    records[1].offset = 1;
    const uint32_t values[5] = {10, 0, 0, 0, 0};
    RendererPropertyBlockView view{records, 2, values, 5};
    {
        RendererPropertyBlock block(view);
        EXPECT_EQ(block.GetProperties().Data(), records); // referred to
        EXPECT_NE(block.GetValues().Data(), values);      // copied
        block.SetTexture(1, 3, 99);
        EXPECT_EQ(records[0].textureDimension, 0); // the stream's record is left alone
        EXPECT_EQ(block.GetProperties()[0].textureDimension, 3);
    }
    view.valueCount = 4; // the vector would read one word past the values
    LogCapture log;
    RendererPropertyBlock refused(view);
    EXPECT_TRUE(refused.IsEmpty());
    EXPECT_NE(log.Text(), "");
}
} // namespace
