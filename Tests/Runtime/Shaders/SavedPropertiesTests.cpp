// Saved material properties: the colour rule, the serialized form (sorted by name, first duplicate wins,
// hostile counts), shader defaults and applying to a runtime sheet.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/SavedMaterialProperties.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Tests/Runtime/Shaders/MaterialTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Runtime/Shaders/ShaderTestHelpers.h"

using Vitrail::FastPropertyName;
using Vitrail::PropertySheet;

using shadertests::Id;
using shadertests::Name;

namespace
{
std::vector<UInt8> Write(OrvelPropertySheet& sheet)
{
    std::vector<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer writer;
    writer.GetCacheWriter().InitWrite(sink);
    sheet.TransferWrite(writer);
    writer.GetCacheWriter().CompleteWriting();
    return bytes;
}

void Read(OrvelPropertySheet& sheet, const std::vector<UInt8>& bytes)
{
    MemoryCacheReader source(bytes);
    BinaryReadTransfer reader;
    reader.GetCacheReader().InitRead(source, 0, bytes.size());
    sheet.TransferRead(reader);
}

// Little-endian body pieces for hand-made records.
struct Body
{
    std::vector<UInt8> bytes;
    Body& Int(int32_t value)
    {
        const UInt8* p = reinterpret_cast<const UInt8*>(&value);
        bytes.insert(bytes.end(), p, p + 4);
        return *this;
    }
    Body& Float(float value)
    {
        int32_t bits;
        std::memcpy(&bits, &value, 4);
        return Int(bits);
    }
    Body& String(const std::string& text)
    {
        Int(int32_t(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return *this;
    }
};

class SavedPropertiesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        Vitrail::InitializeShaderSystem();
        m_Sheet = ORVEL_NEW(PropertySheet, kMemShader)();
    }
    void TearDown() override
    {
        m_Sheet->Release(kMemShader);
        SetGfxDevice(nullptr);
    }

    RecordingGfxDevice m_Device;
    PropertySheet* m_Sheet = nullptr;
};
} // namespace

TEST(SavedProperties, ColourRule)
{
    struct Case
    {
        float (*function)(float);
        float in, expected;
    } cases[] = {
        {&SRGBToLinear, 1.5F, std::pow(1.5F, 2.4F)},          // above 1: raised directly
        {&SRGBToLinear, 0.04045F, 0.04045F / 12.92F},         // the edge is still the linear piece
        {&SRGBToLinear, 0.5F, std::pow(0.555F / 1.055F, 2.4F)},
        {&LinearToSRGB, 2.0F, std::pow(2.0F, 0.41666F)},      // above 1: no scale and offset
        {&LinearToSRGB, -1.0F, 0.0F},
        {&LinearToSRGB, 0.002F, 12.92F * 0.002F},
        {&LinearToSRGB, 0.5F, 1.055F * std::pow(0.5F, 0.41666F) - 0.055F},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.function(c.in), c.expected) << c.in;
    EXPECT_NEAR(LinearToSRGB(SRGBToLinear(0.3F)), 0.3F, 1e-4F);
    const ColorRGBAf converted = SRGBToLinear(ColorRGBAf(0.5F, 0.5F, 0.5F, 0.5F));
    EXPECT_EQ(converted.a, 0.5F); // alpha is never converted by the colour forms
    EXPECT_FLOAT_EQ(converted.r, SRGBToLinear(0.5F));
}

TEST(SavedProperties, WrittenByNameAndReadBack)
{
    // Interned in reverse name order: the id order differs from the name order.
    OrvelPropertySheet sheet;
    sheet.m_Floats[Name("_SPWriteZeta")] = 1.0F;
    sheet.m_Floats[Name("_SPWriteAlpha")] = 2.0F;
    sheet.m_Colors[Name("_SPWriteColor")] = ColorRGBAf(0.1F, 0.2F, 0.3F, 0.4F);
    OrvelTexEnv& env = sheet.GetOrAddTexEnv(Name("_SPWriteTex"));
    EXPECT_EQ(env.m_Scale, Vector2f(1, 1));
    env.m_Offset = Vector2f(0.5F, 0.25F);
    ASSERT_LT(Id("_SPWriteZeta"), Id("_SPWriteAlpha"));

    const std::vector<UInt8> bytes = Write(sheet);
    Body expected;
    expected.Int(1).String("_SPWriteTex").Int(0).Int(0).Float(1).Float(1).Float(0.5F).Float(0.25F);
    expected.Int(2).String("_SPWriteAlpha").Float(2).String("_SPWriteZeta").Float(1);
    expected.Int(1).String("_SPWriteColor").Float(0.1F).Float(0.2F).Float(0.3F).Float(0.4F);
    EXPECT_EQ(bytes, expected.bytes);

    OrvelPropertySheet back;
    back.m_Floats[Name("_SPWriteStale")] = 9.0F; // reading empties the maps first
    Read(back, bytes);
    EXPECT_EQ(back.m_Floats, sheet.m_Floats);
    EXPECT_EQ(back.m_Colors, sheet.m_Colors);
    ASSERT_NE(back.FindTexEnv(Name("_SPWriteTex")), nullptr);
    EXPECT_EQ(back.FindTexEnv(Name("_SPWriteTex"))->m_Offset, Vector2f(0.5F, 0.25F));
}

TEST(SavedProperties, DuplicateNameKeepsTheFirstAndHostileCountsReadEmpty)
{
    Body body;
    body.Int(0).Int(2).String("_SPDup").Float(1).String("_SPDup").Float(2).Int(0);
    OrvelPropertySheet sheet;
    Read(sheet, body.bytes);
    ASSERT_EQ(sheet.m_Floats.size(), 1u);
    EXPECT_EQ(*sheet.FindFloat(Name("_SPDup")), 1.0F);

    for (int32_t count : {0x7FFFFFFF, -1})
    {
        Body hostile;
        hostile.Int(0).Int(count).String("_SPHostile").Float(1);
        OrvelPropertySheet read;
        Read(read, hostile.bytes);
        EXPECT_TRUE(read.m_Floats.empty()) << count;
        EXPECT_TRUE(read.m_Colors.empty()) << count;
    }
    // Cut short: what is there is read, nothing is invented beyond the data's end.
    Body truncated;
    truncated.Int(0).Int(3).String("_SPTruncated").Float(6);
    OrvelPropertySheet read;
    Read(read, truncated.bytes);
    ASSERT_NE(read.FindFloat(Name("_SPTruncated")), nullptr);
    EXPECT_EQ(*read.FindFloat(Name("_SPTruncated")), 6.0F);
}

TEST_F(SavedPropertiesTest, DefaultsFromShaderNeverAddCompanionsNorReplace)
{
    PropertySheet& defaults = *m_Sheet;
    defaults.SetFloat(Id("_SPDefFloat"), 1.0F);
    defaults.SetFloat(Id("_SPDefKept"), 1.0F);
    defaults.SetVector(Id("_SPDefColor"), Vector4f(0.1F, 0.2F, 0.3F, 0.4F));
    defaults.SetTextureWithScaleOffset(Id("_SPDefTex"), nullptr, 2.0F, 3.0F, 0.5F, 0.25F);
    ASSERT_NE(defaults.GetVectorPointer(Id("_SPDefTex_ST")), nullptr);

    OrvelPropertySheet saved;
    saved.m_Floats[Name("_SPDefKept")] = 7.0F;
    EXPECT_TRUE(saved.AddDefaultsFromShader(defaults));
    EXPECT_EQ(*saved.FindFloat(Name("_SPDefFloat")), 1.0F);
    EXPECT_EQ(*saved.FindFloat(Name("_SPDefKept")), 7.0F);
    ASSERT_NE(saved.FindColor(Name("_SPDefColor")), nullptr);
    EXPECT_EQ(*saved.FindColor(Name("_SPDefColor")), ColorRGBAf(0.1F, 0.2F, 0.3F, 0.4F));
    EXPECT_EQ(saved.FindColor(Name("_SPDefTex_ST")), nullptr);
    EXPECT_EQ(saved.FindColor(Name("_SPDefTex_TexelSize")), nullptr);
    EXPECT_EQ(saved.m_Colors.size(), 1u);
    const OrvelTexEnv* slot = saved.FindTexEnv(Name("_SPDefTex"));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->m_Scale, Vector2f(2.0F, 3.0F));
    EXPECT_EQ(slot->m_Offset, Vector2f(0.5F, 0.25F));
    EXPECT_TRUE(slot->m_Texture.IsNull());
    EXPECT_FALSE(saved.AddDefaultsFromShader(defaults)); // nothing left to add
}

TEST_F(SavedPropertiesTest, AppliedOnlyToDeclaredPropertiesColoursConvertedInLinearSpace)
{
    ColorSpaceScope linear(1);
    ASSERT_TRUE(linear.IsInstalled());
    PropertySheet& sheet = *m_Sheet;
    sheet.SetFloat(Id("_SPApFloat"), 1.0F);
    sheet.SetVector(Id("_SPApColor"), Vector4f());
    sheet.AddColorProperty(Id("_SPApColor"));
    sheet.SetVector(Id("_SPApVector"), Vector4f());
    sheet.SetTexture(Id("_SPApTex"), nullptr);

    OrvelPropertySheet saved;
    saved.m_Floats[Name("_SPApFloat")] = 4.0F;
    saved.m_Floats[Name("_SPApUndeclared")] = 5.0F;
    saved.m_Colors[Name("_SPApColor")] = ColorRGBAf(0.5F, 0.5F, 0.5F, 0.5F);
    saved.m_Colors[Name("_SPApVector")] = ColorRGBAf(0.5F, 0.5F, 0.5F, 0.5F);
    OrvelTexEnv& env = saved.GetOrAddTexEnv(Name("_SPApTex"));
    env.m_Scale = Vector2f(2, 2);
    env.m_Offset = Vector2f(0.5F, 0);
    env.m_Texture.SetInstanceID(123456); // nothing loads: applied as no texture
    saved.ApplySavedProperties(sheet);

    EXPECT_EQ(*sheet.GetFloatPointer(Id("_SPApFloat")), 4.0F);
    EXPECT_EQ(sheet.GetFloats().count(Id("_SPApUndeclared")), 0u);
    const Vector4f& color = *sheet.GetVectorPointer(Id("_SPApColor"));
    EXPECT_FLOAT_EQ(color.x, SRGBToLinear(0.5F));
    EXPECT_EQ(color.w, 0.5F);
    const Vector4f& plain = *sheet.GetVectorPointer(Id("_SPApVector"));
    EXPECT_EQ(plain.x, 0.5F); // a plain vector is not a colour
    const Vector4f& st = *sheet.GetVectorPointer(Id("_SPApTex_ST"));
    EXPECT_EQ(st.x, 2.0F);
    EXPECT_EQ(st.z, 0.5F);
    EXPECT_EQ(sheet.FindTexEnv(Id("_SPApTex"))->texEnv->GetTextureUser(), nullptr);
    // Saved entries the sheet does not declare stay in the record.
    EXPECT_NE(saved.FindFloat(Name("_SPApUndeclared")), nullptr);
}

TEST(SavedProperties, MergeMissingKeepsExistingValues)
{
    OrvelPropertySheet mine, other;
    mine.m_Floats[Name("_SPMergeA")] = 1.0F;
    other.m_Floats[Name("_SPMergeA")] = 2.0F;
    other.m_Floats[Name("_SPMergeB")] = 3.0F;
    other.m_Colors[Name("_SPMergeC")] = ColorRGBAf(1, 0, 0, 1);
    other.GetOrAddTexEnv(Name("_SPMergeT")).m_Scale = Vector2f(4, 4);
    mine.MergeMissingFrom(other);
    EXPECT_EQ(*mine.FindFloat(Name("_SPMergeA")), 1.0F);
    EXPECT_EQ(*mine.FindFloat(Name("_SPMergeB")), 3.0F);
    EXPECT_NE(mine.FindColor(Name("_SPMergeC")), nullptr);
    EXPECT_EQ(mine.FindTexEnv(Name("_SPMergeT"))->m_Scale, Vector2f(4, 4));
}
