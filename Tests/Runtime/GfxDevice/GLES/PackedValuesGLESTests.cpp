// Packed values prepared from property sheets drive a real OpenGL ES program: a quad drawn and read back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESTestSupport.h"
#include "Tests/Runtime/Shaders/ShaderTestHelpers.h"

using shadertests::Id;

namespace
{
// A colour from a vector, a float and a matrix, each from a different place.
const char* const kSheetProgram =
    "!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute highp vec4 _glesVertex;\n"
    "void main() { gl_Position = _glesVertex; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform lowp vec4 _PGTint;\n"
    "uniform mediump float _PGAmount;\n"
    "uniform mediump mat4 _PGMix;\n"
    "void main() { gl_FragColor = _PGMix * (_PGTint * _PGAmount); }\n"
    "#endif\n";
} // namespace

TEST(PackedValuesGLES, QuadDrawnWithValuesFromSheets)
{
    GLESTestDevice device(kGLContextES2);
    REQUIRE_GLES_DEVICE(device);
    Vitrail::InitializeShaderSystem();
    GpuProgramCreationRecord record;
    std::unique_ptr<GpuProgram> program(CreateProgramFromSource(kSheetProgram, kGfxRendererOpenGLES20, record));
    ASSERT_TRUE(program && program->IsUsable());
    auto* glsl = static_cast<GlslGpuProgramGLES*>(program.get());
    ProgramParameters& table = *record.parameters;
    ASSERT_NE(table.FindValue(Id("_PGMix"), nullptr), nullptr);

    // The material's tint and amount; the swizzle matrix from the global sheet (red and blue swapped).
    Vitrail::PropertySheet sheet;
    sheet.SetVector(Id("_PGTint"), Vector4f(1, 0.5f, 0, 1));
    sheet.SetFloat(Id("_PGAmount"), 1.0f);
    const float swap[16] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    Vitrail::GetGlobalProperties()->SetFloatArray(Id("_PGMix"), 16, swap);

    struct Case
    {
        const char* what;
        float amount;
        uint32_t expected;
    };
    const Case cases[] = {
        {"full amount: blue and half green", 1.0f, 0x0080FFFFu},
        {"no amount: black, alpha cleared too", 0.0f, 0x00000000u},
    };
    for (const Case& c : cases)
    {
        sheet.SetFloat(Id("_PGAmount"), c.amount);
        std::vector<uint8_t> packed(size_t(table.GetValuesSize()));
        uint8_t* end = table.PrepareValues(&sheet, packed.data(), packed.data(), nullptr, nullptr);
        ASSERT_LE(end - packed.data(), table.GetValuesSize()) << c.what;
        glsl->ApplyGpuProgram(table, packed.data(), size_t(end - packed.data()));
        DrawFullScreenQuad();
        const uint32_t pixel = device.Pixel(8, 8);
        // Half green lands on 0x7F or 0x80 depending on the driver's rounding.
        EXPECT_NEAR(double(pixel >> 16 & 0xFF), double(c.expected >> 16 & 0xFF), 1.0) << c.what;
        EXPECT_EQ(pixel & 0xFF00FFFFu, c.expected & 0xFF00FFFFu) << c.what;
    }
}
