#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/EntryPointsGLES.h"
#include "Runtime/GfxDevice/GLES/GlslShaderUtilsGLES.h"
#include "Runtime/GfxDevice/GLES/ProgramBinaryCacheGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Utilities/EngineBuildIdentity.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESTestSupport.h"

namespace
{
const char* const kColorProgram =
    "!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute highp vec4 _glesVertex;\n"
    "void main() { gl_Position = _glesVertex; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform lowp vec4 _Color;\n"
    "void main() { gl_FragColor = _Color; }\n"
    "#endif\n";

std::vector<std::string> CacheFiles()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(GetProgramBinaryCacheFolder()))
        files.push_back(entry.path().string());
    return files;
}

// The colour program made once and drawn in blue over the surface: whether it was usable, came from the cache and
// drew blue, and how many shaders it compiled.
struct ColorProgramRun
{
    bool usable = false, fromCache = false, drawsBlue = false;
    uint64_t compiles = 0;
};
ColorProgramRun MakeAndDrawColorProgram(GLESTestDevice& device)
{
    GLCallCounting calls;
    GpuProgramCreationRecord record;
    std::unique_ptr<GpuProgram> program(CreateProgramFromSource(kColorProgram, kGfxRendererOpenGLES20, record));
    ColorProgramRun run;
    run.compiles = calls["glCompileShader"];
    if (!program || !program->IsUsable())
        return run;
    run.usable = true;
    auto* glsl = static_cast<GlslGpuProgramGLES*>(program.get());
    run.fromCache = glsl->LoadedFromBinaryCache(0);
    const GLFunctions& gl = GetGL();
    gl.glClearColor(0, 0, 0, 0);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    const float blue[4] = {0, 0, 1, 1};
    glsl->ApplyGpuProgram(*record.parameters, reinterpret_cast<const uint8_t*>(blue), sizeof(blue));
    DrawFullScreenQuad();
    run.drawsBlue = device.Pixel(4, 4) == 0x0000FFFFu;
    return run;
}
} // namespace

TEST(GlslGpuProgramGLES, SectionsAreSplitAtTheirMatchingEndif)
{
    std::string rest = "unchanged";
    const std::string text = "#version 100\n#ifdef VERTEX\na\n#if X\nb\n#endif\nc\n#endif\nafter";
    EXPECT_EQ(ExtractSection("VERTEX", text, &rest), "\na\n#if X\nb\n#endif\nc\n");
    EXPECT_EQ(rest, "#version 100\nafter"); // the line break after "#endif" goes with the section
    rest = "unchanged";
    EXPECT_EQ(ExtractSection("FRAGMENT", "#ifdef FRAGMENT\nx\n#if Y\ny\n#endif\n", &rest), "");
    EXPECT_EQ(rest, "unchanged");
    EXPECT_EQ(ExtractSection("VERTEX", "no section", &rest), "");
    EXPECT_EQ(ExtractSection("VERTEX", "#ifdef VERTEX\nv\n#endif", &rest), "\nv\n");
    EXPECT_EQ(rest, "");
    EXPECT_EQ(AddDefaultPrecision("\n#version 300 es\n#define A\r\nvoid main(){}", false),
              "\n#version 300 es\n#define A\r\nprecision mediump float;\nvoid main(){}");
    EXPECT_EQ(AddDefaultPrecision("void main(){}", true), "precision highp float;\nvoid main(){}");
}

TEST(GlslGpuProgramGLES, ProgramSourcePrefixes)
{
    GpuProgramCreationRecord record;
    EXPECT_EQ(CreateProgramFromSource("!!GLES3#version 300 es", kGfxRendererOpenGLES20, record), nullptr);
    EXPECT_EQ(CreateProgramFromSource("!!GLES void", kGfxRendererOpenGLES30, record), nullptr);
    EXPECT_EQ(CreateProgramFromSource("metal_vs x", kGfxRendererOpenGLES20, record), nullptr);
    EXPECT_EQ(CreateProgramFromSource("!!ARBvp1.0", kGfxRendererOpenGLES20, record), nullptr);
    EXPECT_FALSE(record.diagnostics);
    EXPECT_TRUE(IsProgramSourceSupported("!!GLES3", kGfxRendererOpenGLES30));
    EXPECT_FALSE(IsProgramSourceSupported("!!GLES3", kGfxRendererOpenGLES20));
    EXPECT_TRUE(IsProgramSourceSupported("!!GLES", kGfxRendererOpenGLES20));
    EXPECT_TRUE(IsProgramSourceSupported("vs_2_0", kGfxRendererNone));
    LogCapture log;
    EXPECT_EQ(CreateProgramFromSource("", kGfxRendererOpenGLES20, record), nullptr);
    EXPECT_EQ(CreateProgramFromSource("garbage text here", kGfxRendererOpenGLES20, record), nullptr);
    ASSERT_TRUE(record.diagnostics);
    const Vitrail::ShaderDiagnostics::EntrySet& entries = record.diagnostics->GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.begin()->message, "Empty program string");
    EXPECT_EQ(entries.begin()->line, -1);
    EXPECT_TRUE(record.diagnostics->HasErrors());
    EXPECT_EQ(std::next(entries.begin())->message, "Unrecognized program string: garbage te ...");
    EXPECT_EQ(CreateProgramFromSource("!!error", kGfxRendererOpenGLES20, record), nullptr);
    EXPECT_TRUE(log.Contains("Shader had programs with errors, disabling subshader"));
}

TEST(GlslGpuProgramGLES, CommonVersionLineAndPrecision)
{
    GLESTestDevice device(kGLContextES3);
    REQUIRE_GLES_DEVICE(device);
    GpuProgramCreationRecord record;
    std::unique_ptr<GpuProgram> program(CreateProgramFromSource(
        "!!GLES3#version 300 es\n"
        "#ifdef VERTEX\n"
        "in highp vec4 _glesVertex;\nin lowp vec4 _glesColor;\nout lowp vec4 c;\n"
        "void main() { c = _glesColor; gl_Position = _glesVertex; }\n"
        "#endif\n"
        "#ifdef FRAGMENT\n"
        "in lowp vec4 c;\nout lowp vec4 o;\nvoid main() { o = c; }\n"
        "#endif\n",
        kGfxRendererOpenGLES30, record));
    ASSERT_NE(program, nullptr);
    auto* glsl = static_cast<GlslGpuProgramGLES*>(program.get());
    EXPECT_TRUE(glsl->IsUsable());
    EXPECT_EQ(glsl->GetType(), 6);
    EXPECT_EQ(glsl->GetVertexText().rfind("#version 300 es\n\nin highp vec4", 0), 0u);
    EXPECT_EQ(glsl->GetFragmentText().rfind("#version 300 es\n\nin lowp vec4 c;", 0), 0u);
    // The fragment shader as compiled carries the precision line after the directive lines.
    unsigned fragment = glsl->GetVariant(0).fragmentShader;
    if (fragment != 0) // zero when the program came from the binary cache
    {
        char source[512] = {};
        GetGL().glGetShaderSource(fragment, sizeof(source), nullptr, source);
        EXPECT_EQ(std::string(source).rfind("#version 300 es\n\nprecision highp float;\nin lowp vec4 c;", 0), 0u)
            << source;
    }
    // The standard attributes got their locations and channels.
    unsigned linked = glsl->GetVariant(0).program;
    EXPECT_EQ(GetGL().glGetAttribLocation(linked, "_glesVertex"), 0);
    EXPECT_EQ(GetGL().glGetAttribLocation(linked, "_glesColor"), 1);
    ASSERT_TRUE(record.channels);
    EXPECT_EQ(record.channels->sourceForTarget[2], kShaderChannelColor);
}

TEST(GlslGpuProgramGLES, FailedProgramsStayUnsupported)
{
    GLESTestDevice device(kGLContextES2);
    REQUIRE_GLES_DEVICE(device);
    LogCapture log;
    GpuProgramCreationRecord record;
    std::unique_ptr<GpuProgram> program(CreateProgramFromSource(
        "!!GLES\n#ifdef VERTEX\nvoid main() { gl_Position = nonsense; }\n#endif\n#ifdef FRAGMENT\nvoid main() {}\n#endif\n",
        kGfxRendererOpenGLES20, record));
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(program->IsUsable());
    EXPECT_TRUE(log.Contains("-------- failed compiling vertex program:"));
    EXPECT_TRUE(log.Contains("-------- GLSL error: "));
    EXPECT_TRUE(log.Contains("Warning: Creation of shader '"));
}

TEST(GlslGpuProgramGLES, UniformReflection)
{
    GLESTestDevice device(kGLContextES2);
    REQUIRE_GLES_DEVICE(device);
    LogCapture log;
    GpuProgramCreationRecord record;
    std::unique_ptr<GpuProgram> program(CreateProgramFromSource(
        "!!GLES\n"
        "#ifdef VERTEX\n"
        "attribute highp vec4 _glesVertex;\n"
        "uniform highp vec4 colors[3];\n"
        "uniform highp vec4 many[120];\n"
        "uniform highp float single[1];\n"
        "uniform highp mat4 glstate_matrix_mvp;\n"
        "uniform mediump ivec2 counts;\n"
        "struct LightModel { vec4 ambient; };\n"
        "uniform LightModel _glesLightModel;\n"
        "varying lowp vec4 c;\n"
        "void main() { c = colors[0] + colors[1] + colors[2] + many[int(_glesVertex.x)] + single[0] +\n"
        "    vec4(counts, 0, 0) + _glesLightModel.ambient + vec4(gl_DepthRange.near);\n"
        "  gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
        "#endif\n"
        "#ifdef FRAGMENT\n"
        "varying lowp vec4 c;\nuniform sampler2D _MainTex;\n"
        "void main() { gl_FragColor = c * texture2D(_MainTex, c.xy); }\n"
        "#endif\n",
        kGfxRendererOpenGLES20, record));
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->IsUsable());
    EXPECT_TRUE(log.Contains("GLSL: array sizes larger than 99 not supported"));
    ProgramParameters& table = *record.parameters;
    unsigned linked = static_cast<GlslGpuProgramGLES*>(program.get())->GetVariant(0).program;
    const GLFunctions& gl = GetGL();
    for (int i = 0; i < 3; ++i)
    {
        std::string name = "colors" + std::to_string(i);
        const ValueParameter* param = table.FindValue(Vitrail::FastPropertyName(name.c_str()).index, nullptr);
        ASSERT_NE(param, nullptr) << name;
        EXPECT_EQ(param->location, gl.glGetUniformLocation(linked, ("colors[" + std::to_string(i) + "]").c_str()));
        EXPECT_EQ(param->columns, 4);
    }
    EXPECT_NE(table.FindValue(Vitrail::FastPropertyName("many98").index, nullptr), nullptr);
    EXPECT_EQ(table.FindValue(Vitrail::FastPropertyName("many99").index, nullptr), nullptr);
    EXPECT_NE(table.FindValue(Vitrail::FastPropertyName("single0").index, nullptr), nullptr);
    const ValueParameter* counts = table.FindValue(Vitrail::FastPropertyName("counts").index, nullptr);
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->dataType, kShaderParamInt);
    EXPECT_EQ(counts->columns, 2);
    // The light-model member maps to the built-in ambient; "gl_" uniforms are left out.
    const ValueParameter* ambient = table.FindValue(Vitrail::FastPropertyName("glstate_lightmodel_ambient").index,
                                                    nullptr);
    ASSERT_NE(ambient, nullptr);
    EXPECT_TRUE(Vitrail::FastPropertyName("glstate_lightmodel_ambient").IsBuiltinVector());
    EXPECT_EQ(table.FindValue(Vitrail::FastPropertyName("gl_DepthRange.near").index, nullptr), nullptr);
    // The per-object matrix goes to the built-in index table, the sampler to unit 0.
    EXPECT_GE(table.GetBuiltinIndices().matrices[0].location, 0);
    EXPECT_EQ(table.FindValue(Vitrail::FastPropertyName("glstate_matrix_mvp").index, nullptr), nullptr);
    ASSERT_EQ(table.GetTextureParams().size(), 1u);
    EXPECT_EQ(table.GetTextureParams()[0].dimension, 2);
    EXPECT_EQ(table.GetTextureParams()[0].unit, 0);
}

TEST(GlslGpuProgramGLES, UniformCacheSkipsUnchangedValuesAndConvertsInts)
{
    const struct { float value; int32_t expected; } conversions[] = {
        {2.7f, 2}, {-2.7f, -2}, {std::numeric_limits<float>::quiet_NaN(), 0}, {1e20f, INT32_MAX},
        {-1e20f, INT32_MIN}, {std::numeric_limits<float>::infinity(), INT32_MAX},
    };
    for (const auto& c : conversions)
        EXPECT_EQ(UniformFloatToInt(c.value), c.expected) << c.value;

    GLESTestDevice device(kGLContextES2);
    REQUIRE_GLES_DEVICE(device);
    GpuProgramCreationRecord record;
    std::unique_ptr<GpuProgram> program(CreateProgramFromSource(
        "!!GLES\n#ifdef VERTEX\nattribute highp vec4 _glesVertex;\nuniform mediump int steps;\n"
        "uniform highp vec4 tint;\nvarying lowp vec4 c;\n"
        "void main() { c = tint * float(steps); gl_Position = _glesVertex; }\n#endif\n"
        "#ifdef FRAGMENT\nvarying lowp vec4 c;\nvoid main() { gl_FragColor = c; }\n#endif\n",
        kGfxRendererOpenGLES20, record));
    ASSERT_TRUE(program && program->IsUsable());
    auto& variant = static_cast<GlslGpuProgramGLES*>(program.get())->GetVariant(0);
    const GLFunctions& gl = GetGL();
    gl.glUseProgram(variant.program);
    int steps = gl.glGetUniformLocation(variant.program, "steps");
    int tint = gl.glGetUniformLocation(variant.program, "tint");
    ASSERT_LT(std::max(steps, tint), variant.cache.count);

    GLCallCounting calls;
    const float value[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    SetUniform4(variant.cache, false, tint, value);
    SetUniform4(variant.cache, false, tint, value);
    EXPECT_EQ(calls["glUniform4fv"], 1u);
    const float twoPointSeven = 2.7f;
    SetUniform1(variant.cache, true, steps, &twoPointSeven);
    GLint uploaded = 0;
    gl.glGetUniformiv(variant.program, steps, &uploaded);
    EXPECT_EQ(uploaded, 2);
    // A location past the cache uploads every time without touching the cache.
    UniformValueCache empty;
    SetUniform4(empty, false, tint, value);
    SetUniform4(empty, false, tint, value);
    EXPECT_EQ(calls["glUniform4fv"], 3u);
    SetUniform4(variant.cache, false, -1, value); // no location: nothing
    EXPECT_EQ(calls["glUniform4fv"], 3u);

    // Property-block values go through the cache of the program applied last.
    auto* glsl = static_cast<GlslGpuProgramGLES*>(program.get());
    std::vector<float> packed; // one vector per value parameter of the table
    for (size_t i = 0; i < record.parameters->GetValueParams().size(); ++i)
        packed.insert(packed.end(), value, value + 4);
    glsl->ApplyGpuProgram(*record.parameters, reinterpret_cast<const uint8_t*>(packed.data()),
                          packed.size() * sizeof(float));
    EXPECT_EQ(GetCurrentUniformCacheGLES(), &variant.cache);
    uint64_t before = calls["glUniform4fv"];
    SetPropertyVectorGLES(tint, 4, false, value); // the same value the packed data set
    EXPECT_EQ(calls["glUniform4fv"], before);
    program.reset();
    EXPECT_EQ(GetCurrentUniformCacheGLES(), nullptr);
}

TEST(GlslGpuProgramGLES, FogParametersAndFogVariant)
{
    const struct { int mode; float density, start, end; float expected[4]; } cases[] = {
        {1, 0.0f, 5.0f, 5.0f, {0, 0, 0, 0}}, // start = end: no division
        {1, 0.0f, 0.0f, 10.0f, {0, 0, -0.1f, 1.0f}},
        {2, 1.0f, 0.0f, 10.0f, {1.2011224f, 1.442695f, 0, 0}},
    };
    for (const auto& c : cases)
    {
        float params[4];
        ComputeFogParams(c.mode, c.density, c.start, c.end, params);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(params[i], c.expected[i]) << c.mode << " " << i;
    }

    GLESTestDevice device(kGLContextES2);
    REQUIRE_GLES_DEVICE(device);
    GpuProgramCreationRecord record;
    std::unique_ptr<GpuProgram> program(CreateProgramFromSource(kColorProgram, kGfxRendererOpenGLES20, record));
    ASSERT_TRUE(program && program->IsUsable());
    auto* glsl = static_cast<GlslGpuProgramGLES*>(program.get());
    ProgramParameters fogTable;
    EXPECT_EQ(glsl->BuildFogVariant(1, fogTable, *record.channels), 1);
    EXPECT_GE(glsl->GetVariant(1).fogParamsLocation, 0);
    EXPECT_GE(glsl->GetVariant(1).fogColorLocation, 0);
    EXPECT_EQ(glsl->BuildFogVariant(1, fogTable, *record.channels), 1); // kept

    // Linear fog with start = end: the factor is 0, so the fog colour covers everything.
    DeviceStateGLES& state = device.State();
    state.fog.mode = 1;
    state.fog.start = state.fog.end = 3.0f;
    const float green[4] = {0, 1, 0, 1};
    memcpy(state.fog.color, green, sizeof(green));
    const float red[4] = {1, 0, 0, 1};
    EXPECT_EQ(glsl->ApplyGpuProgram(fogTable, reinterpret_cast<const uint8_t*>(red), sizeof(red)), 1);
    DrawFullScreenQuad();
    EXPECT_EQ(device.Pixel(8, 8), 0x00FF00FFu);
    // Without fog the plain variant draws the colour.
    state.fog.mode = 0;
    EXPECT_EQ(glsl->ApplyGpuProgram(*record.parameters, reinterpret_cast<const uint8_t*>(red), sizeof(red)), 0);
    DrawFullScreenQuad();
    EXPECT_EQ(device.Pixel(8, 8), 0xFF0000FFu);
}

TEST(GlslGpuProgramGLES, BinaryCacheLinksWithoutCompilingOnTheSecondRun)
{
    GLESTestDevice device(kGLContextES2);
    REQUIRE_GLES_DEVICE(device);
    if (!GetDeviceCapsGLES()->programBinaryCache)
        GTEST_SKIP() << "the driver offers no program binaries (its shader cache is off)";
    const ColorProgramRun first = MakeAndDrawColorProgram(device);
    ASSERT_TRUE(first.usable);
    EXPECT_FALSE(first.fromCache);
    std::vector<std::string> files = CacheFiles();
    ASSERT_EQ(files.size(), 1u); // written under a temporary name and renamed: nothing else is left
    EXPECT_EQ(std::filesystem::path(files[0]).filename().string().size(), 32u);
    EXPECT_EQ(files[0].find(".tmp"), std::string::npos);

    const ColorProgramRun second = MakeAndDrawColorProgram(device);
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.compiles, 0u);
    EXPECT_TRUE(second.drawsBlue);

    // A short file and a corrupt one are compiled instead (and the good binary written back).
    for (const std::string& contents : {std::string("ab"), std::string(64, 'x')})
    {
        device.Home().WriteFile(std::filesystem::relative(files[0], device.Home().Path()).string(), contents);
        LogCapture log;
        GLCallCounting calls;
        GpuProgramCreationRecord record;
        std::unique_ptr<GpuProgram> program(CreateProgramFromSource(kColorProgram, kGfxRendererOpenGLES20, record));
        ASSERT_TRUE(program && program->IsUsable());
        EXPECT_FALSE(static_cast<GlslGpuProgramGLES*>(program.get())->LoadedFromBinaryCache(0));
        EXPECT_EQ(calls["glCompileShader"], 2u);
        EXPECT_GT(std::filesystem::file_size(files[0]), 64u);
    }

    // Another driver version, variant or set of attribute bindings names another file.
    const std::string name = MakeProgramBinaryFileName("v", "f", 0, "_glesVertex=0;", "r", "1");
    EXPECT_NE(name, MakeProgramBinaryFileName("v", "f", 0, "_glesVertex=0;", "r", "2"));
    EXPECT_NE(name, MakeProgramBinaryFileName("v", "f", 1, "_glesVertex=0;", "r", "1"));
    EXPECT_NE(name, MakeProgramBinaryFileName("v", "f", 0, "_glesVertex=3;", "r", "1"));
}

// A cache shared with another build (or filled by a process that bound its attributes elsewhere) may hold a
// binary of the same sources whose inputs sit at other locations: taken, its draws read the wrong arrays and show
// nothing. It is refused with a warning naming the file, and the program compiled and stored again.
TEST(GlslGpuProgramGLES, BinaryCacheRefusesABinaryLinkedUnderOtherAttributeBindings)
{
    GLESTestDevice device(kGLContextES2);
    REQUIRE_GLES_DEVICE(device);
    if (!GetDeviceCapsGLES()->programBinaryCache)
        GTEST_SKIP() << "the driver offers no program binaries (its shader cache is off)";
    ASSERT_TRUE(MakeAndDrawColorProgram(device).usable);
    const std::vector<std::string> files = CacheFiles();
    ASSERT_EQ(files.size(), 1u);

    // The same program linked with its position at location 3, stored under the file's name.
    const GLFunctions& gl = GetGL();
    const unsigned moved = gl.glCreateProgram();
    const unsigned vertex = gl.glCreateShader(GL_VERTEX_SHADER), fragment = gl.glCreateShader(GL_FRAGMENT_SHADER);
    ASSERT_TRUE(CompileShaderWithLog(vertex, kShaderLogVertex,
                                     "attribute highp vec4 _glesVertex;\n"
                                     "void main() { gl_Position = _glesVertex; }\n"));
    ASSERT_TRUE(CompileShaderWithLog(fragment, kShaderLogFragment,
                                     "precision mediump float;\nuniform lowp vec4 _Color;\n"
                                     "void main() { gl_FragColor = _Color; }\n"));
    gl.glAttachShader(moved, vertex);
    gl.glAttachShader(moved, fragment);
    gl.glBindAttribLocation(moved, 3, "_glesVertex");
    gl.glLinkProgram(moved);
    ASSERT_EQ(gl.glGetAttribLocation(moved, "_glesVertex"), 3);
    GLint length = 0;
    gl.glGetProgramiv(moved, GL_PROGRAM_BINARY_LENGTH_OES, &length);
    ASSERT_GT(length, 0);
    std::vector<uint8_t> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    GetCurrentEntryPointsGLES()->Get<PFNGLGETPROGRAMBINARYPROC>(kEPGetProgramBinary)(moved, length, &written, &format,
                                                                                      binary.data());
    gl.glDeleteShader(vertex);
    gl.glDeleteShader(fragment);
    gl.glDeleteProgram(moved);
    ASSERT_TRUE(WriteProgramBinaryFile(files[0], uint32_t(format), binary.data(), size_t(written)));

    LogCapture log;
    const ColorProgramRun refused = MakeAndDrawColorProgram(device);
    EXPECT_FALSE(refused.fromCache);
    EXPECT_TRUE(log.Contains("program binary cache file " + files[0])) << log.Text();
    EXPECT_TRUE(log.Contains("refused (attribute _glesVertex at 3, bound to 0), compiling instead")) << log.Text();
    EXPECT_EQ(refused.compiles, 2u);
    EXPECT_TRUE(refused.drawsBlue);
    // The compiled binary replaced the refused one.
    const ColorProgramRun next = MakeAndDrawColorProgram(device);
    EXPECT_TRUE(next.fromCache);
    EXPECT_TRUE(next.drawsBlue);
}

TEST(GlslGpuProgramGLES, UniformBlocksOnVersion300)
{
    GLESTestDevice device(kGLContextES3);
    REQUIRE_GLES_DEVICE(device);
    GpuProgramCreationRecord record;
    std::unique_ptr<GpuProgram> program(CreateProgramFromSource(
        "!!GLES3#version 300 es\n"
        "#ifdef VERTEX\n"
        "in highp vec4 _glesVertex;\n"
        "layout(std140) uniform _PerMaterial { highp vec4 _Tint; highp mat4 _Warp; highp vec4 _Offsets[2]; };\n"
        "out lowp vec4 c;\n"
        "void main() { c = _Tint + _Offsets[0] + _Offsets[1]; gl_Position = _Warp * _glesVertex; }\n"
        "#endif\n"
        "#ifdef FRAGMENT\n"
        "in lowp vec4 c;\nout lowp vec4 o;\nvoid main() { o = c; }\n"
        "#endif\n",
        kGfxRendererOpenGLES30, record));
    ASSERT_TRUE(program && program->IsUsable());
    ProgramParameters& table = *record.parameters;
    ASSERT_EQ(table.GetConstantBuffers().size(), 1u);
    const ConstantBuffer& block = table.GetConstantBuffers()[0];
    EXPECT_EQ(block.bindIndex, Vitrail::FastPropertyName("_PerMaterial").index);
    EXPECT_EQ(block.size, 16 + 64 + 32);
    int bufferIndex = -1;
    const ValueParameter* tint = table.FindValue(Vitrail::FastPropertyName("_Tint").index, &bufferIndex);
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(bufferIndex, 0);
    EXPECT_EQ(tint->location, 0); // byte offset in the block
    const ValueParameter* warp = table.FindValue(Vitrail::FastPropertyName("_Warp").index, &bufferIndex);
    ASSERT_NE(warp, nullptr);
    EXPECT_EQ(warp->location, 16);
    EXPECT_EQ(warp->rows, 4);
    const ValueParameter* second = table.FindValue(Vitrail::FastPropertyName("_Offsets1").index, &bufferIndex);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->location, 96);
    // The device's pool holds the block's buffer.
    EXPECT_GE(device.Pool().Find(block.bindIndex, -1, block.size), 0);
}

TEST(GlslGpuProgramGLES, StandardAttributesAndTangent)
{
    GLESTestDevice device(kGLContextES2);
    REQUIRE_GLES_DEVICE(device);
    const GLFunctions& gl = GetGL();
    unsigned program = gl.glCreateProgram();
    VertexChannelBinding channels;
    const std::string text = "attribute vec4 _glesVertex; attribute vec3 _glesNormal; attribute vec4 _glesMultiTexCoord0;"
                             " #define TANGENT _glesTANGENT\n attribute vec4 TANGENT;";
    ASSERT_TRUE(BindStandardAttributes(text, channels, program));
    EXPECT_EQ(channels.sourceForTarget[1], kShaderChannelVertex);
    EXPECT_EQ(channels.sourceForTarget[3], kShaderChannelNormal);
    EXPECT_EQ(channels.sourceForTarget[5], kShaderChannelTexCoord0);
    EXPECT_EQ(channels.sourceForTarget[7], kShaderChannelTangent); // the first free input from 7
    gl.glDeleteProgram(program);

    // A location beyond the driver's attribute count fails.
    DeviceCapsGLES& gles = *GetDeviceCapsGLES();
    int saved = gles.maxVertexAttribs;
    gles.maxVertexAttribs = 3; // _glesMultiTexCoord0 sits at location 3
    LogCapture log;
    VertexChannelBinding other;
    program = gl.glCreateProgram();
    EXPECT_FALSE(BindStandardAttributes(text, other, program));
    EXPECT_TRUE(log.Contains("Shader uses too many vertex attributes for this platform"));
    gles.maxVertexAttribs = saved;
    gl.glDeleteProgram(program);
}

// The engine build in the cache key is the linker's build id of this program: without one every build would share
// the keys again.
TEST(ProgramBinaryCacheGLES, TheKeyNamesTheEngineBuildByItsBuildId)
{
    const std::string& identity = GetEngineBuildIdentity();
    ASSERT_EQ(identity.rfind("build ", 0), 0u) << identity;
    EXPECT_GE(identity.size(), 6u + 32u) << identity;
    EXPECT_EQ(identity.find_first_not_of("0123456789abcdef", 6), std::string::npos) << identity;
}

TEST(ProgramBinaryCacheGLES, FilesAreCheckedBeforeUse)
{
    TemporaryFolder folder;
    uint32_t format = 0;
    std::vector<uint8_t> binary;
    EXPECT_FALSE(ReadProgramBinaryFile(folder / "missing", format, binary));
    EXPECT_FALSE(ReadProgramBinaryFile(folder.WriteFile("short", "abc"), format, binary));
    const std::string huge = folder / "huge";
    folder.WriteFile("huge", "");
    std::filesystem::resize_file(huge, uintmax_t(kProgramBinaryFileCap) + 1);
    EXPECT_FALSE(ReadProgramBinaryFile(huge, format, binary));
    EXPECT_TRUE(binary.empty());

    const uint8_t bytes[3] = {1, 2, 3};
    const std::string path = folder / "program";
    ASSERT_TRUE(WriteProgramBinaryFile(path, 0x1234u, bytes, sizeof(bytes)));
    ASSERT_TRUE(ReadProgramBinaryFile(path, format, binary));
    EXPECT_EQ(format, 0x1234u);
    EXPECT_EQ(binary, std::vector<uint8_t>(bytes, bytes + 3));
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        entries += entry.path().filename() == "program" ? 1 : 0;
    EXPECT_EQ(entries, 1u);
    // A folder that does not exist: refused, logged, nothing left behind.
    LogCapture log;
    EXPECT_FALSE(WriteProgramBinaryFile(folder / "no/such/program", 1, bytes, sizeof(bytes)));
    EXPECT_TRUE(log.Contains("Program binary cache file cannot be written"));
}
