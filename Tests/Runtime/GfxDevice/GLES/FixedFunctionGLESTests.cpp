#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/GfxDevice/GLES/FixedFunctionGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESTestSupport.h"

namespace
{
// Packed two-argument combiner word.
uint32_t Combiner(int operation, int source0, int operand0, int source1, int operand1, int scale = 1)
{
    return uint32_t(scale) << 24 | uint32_t(operand0) << 18 | uint32_t(source0) << 16 | uint32_t(operation) << 8 |
           uint32_t(operand1) << 2 | uint32_t(source1);
}
// Packed three-argument word: operation 0 lerp, 1 multiply-add, 2 unsupported, 3 multiply-subtract.
uint32_t Combiner3(int operation, int source0, int source1, int source2, int operandBits2)
{
    return 1u << 24 | uint32_t(source0) << 16 | 0x8000u | uint32_t(operation) << 13 | uint32_t(operandBits2) << 11 |
           uint32_t(source2) << 8 | uint32_t(source1);
}

std::string Emit(uint32_t word, int part)
{
    std::string out;
    EmitCombiner(out, 0, word, part);
    return out;
}

int Count(const std::string& text, const std::string& piece)
{
    int count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

void UseTextureUnit(DeviceStateGLES& state, int unit, uint32_t colorWord, uint32_t alphaWord)
{
    state.activeTextureUnits = unit + 1;
    state.textureUnits[unit].dimension = 2;
    state.textureUnits[unit].colorCombiner = int32_t(colorWord);
    state.textureUnits[unit].alphaCombiner = int32_t(alphaWord);
    SetTexGenMode(state.textureUnits[unit], kTexGenNone);
}
} // namespace

TEST(FixedFunctionGLES, PlainVersion200Texts)
{
    DeviceStateGLES state;
    FixedFunctionKey key = BuildFixedFunctionKey(state, -1);
    EXPECT_EQ(key.fogMode, 0);
    EXPECT_EQ(key.alphaTestFunc, 0); // unset (255) counts as no alpha test
    EXPECT_EQ(key.colorCombiner[0], -1);
    EXPECT_EQ(key.flags, 0);
    EXPECT_EQ(GenerateFixedFunctionVertexShader(key, 200, 0),
              "    uniform highp mat4 glstate_matrix_mvp;\n"
              "attribute highp vec4 _glesVertex;\n"
              "attribute mediump vec3 _glesNormal;\n"
              "attribute lowp vec4 _glesColor;\n"
              "varying lowp vec4 v_color;\n"
              "\nvoid main()\n"
              "{\n"
              "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
              "    vec4 vertexColor = _glesColor;\n"
              "    v_color = vertexColor;\n"
              "}\n");
    EXPECT_EQ(GenerateFixedFunctionFragmentShader(key, 200),
              "varying lowp vec4 v_color;\n"
              "\nvoid main()\n"
              "{\n"
              "    lowp vec4 color = v_color;\n"
              "    gl_FragColor = color;\n"
              "}\n");
}

TEST(FixedFunctionGLES, Version300WithUniformBlocks)
{
    DeviceStateGLES state;
    UseTextureUnit(state, 0, Combiner(1, 1, 0, 0, 0), Combiner(1, 1, 0, 0, 0));
    state.textureUnits[0].matrixIsIdentity = false;
    FixedFunctionKey key = BuildFixedFunctionKey(state, 0);
    std::string vertex = GenerateFixedFunctionVertexShader(key, 300, 1);
    std::string fragment = GenerateFixedFunctionFragmentShader(key, 300);
    EXPECT_EQ(vertex.rfind("#version 300 es\n"
                           "uniform _ffTransform {\n"
                           "     highp mat4 glstate_matrix_mvp;\n"
                           "};\n"
                           "in highp vec4 _glesVertex;\n",
                           0),
              0u)
        << vertex;
    EXPECT_NE(vertex.find("uniform _ffUVTransform {\n highp mat4 glstate_matrix_texture0;\n};\n"), std::string::npos);
    EXPECT_NE(vertex.find("in highp vec4 _glesMultiTexCoord0;\nout mediump vec2 v_texCoord0;\n"), std::string::npos);
    EXPECT_EQ(fragment.rfind("#version 300 es\nin lowp vec4 v_color;\n", 0), 0u);
    EXPECT_NE(fragment.find("out lowp vec4 _glesFragColor;\n"), std::string::npos);
    EXPECT_NE(fragment.find("        lowp vec4 texture = texture(u_sampler0, v_texCoord0);\n"), std::string::npos);
    EXPECT_NE(fragment.find("    _glesFragColor = color;\n"), std::string::npos);
}

TEST(FixedFunctionGLES, AlphaTestLines)
{
    const struct { uint8_t func; const char* line; } cases[] = {
        {2, "    if (color.a >=_glesAlphaTestReference)\n"}, {3, "    if (color.a !=_glesAlphaTestReference)\n"},
        {4, "    if (color.a >_glesAlphaTestReference)\n"},  {5, "    if (color.a <=_glesAlphaTestReference)\n"},
        {6, "    if (color.a ==_glesAlphaTestReference)\n"}, {7, "    if (color.a <_glesAlphaTestReference)\n"},
    };
    DeviceStateGLES state;
    for (const auto& c : cases)
    {
        state.alphaTestFunc = c.func;
        std::string fragment = GenerateFixedFunctionFragmentShader(BuildFixedFunctionKey(state, 0), 200);
        EXPECT_NE(fragment.find(std::string("    gl_FragColor = color;\n") + c.line + "        discard;\n}\n"),
                  std::string::npos)
            << fragment;
        EXPECT_NE(fragment.find("uniform lowp float _glesAlphaTestReference;\n"), std::string::npos);
    }
    state.alphaTestFunc = 1; // never passes
    std::string never = GenerateFixedFunctionFragmentShader(BuildFixedFunctionKey(state, 0), 200);
    EXPECT_NE(never.find("    gl_FragColor = color;\n        discard;\n}\n"), std::string::npos);
    for (uint8_t off : {uint8_t(0), uint8_t(8), uint8_t(255)})
    {
        state.alphaTestFunc = off;
        EXPECT_EQ(BuildFixedFunctionKey(state, 0).alphaTestFunc, 0);
    }
}

TEST(FixedFunctionGLES, CombinerExpressions)
{
    const struct { uint32_t word; int part; const char* text; } cases[] = {
        // Scale 2 modulate of previous by texture.
        {Combiner(1, 0, 0, 1, 0, 2), 0, "        color = (prev).rgba * (texture).rgba * float(2.0);\n"},
        {Combiner(0, 1, 1, 0, 0), 1, "        color.rgb = (texture).aaa;\n"},
        {Combiner(2, 2, 2, 3, 3), 2, "        color.a = ((vec4(1.0) - _glesTextureEnvColor0).a + (vec4(1.0) - v_color).a);\n"},
        {Combiner(3, 0, 0, 1, 0), 0, "        color = ((prev).rgba + (texture).rgba - vec4(0.5));\n"},
        {Combiner(4, 0, 9, 1, 9), 1, "        color.rgb = ((prev) - (texture));\n"},
        {Combiner(7, 1, 0, 0, 0), 0, "        color = vec4(4.0 * dot((texture).rgb - vec3(0.5), (prev).rgb - vec3(0.5)));\n"},
        {Combiner(6, 1, 0, 0, 0), 1,
         "        color = vec4(vec3(4.0 * dot((texture).rgb - vec3(0.5), (prev).rgb - vec3(0.5))), (texture).a);\n"},
        {Combiner(6, 1, 0, 0, 0), 2, ""}, // dot3 has no alpha part
        {Combiner3(0, 1, 0, 2, 0), 0, "        color = mix((prev).rgba, (texture).rgba, (_glesTextureEnvColor0).a);\n"},
        {Combiner3(1, 1, 0, 3, 2), 1, "        color.rgb = ((texture).rgb * (v_color) + (prev).rgb);\n"},
        {Combiner3(3, 1, 0, 3, 1), 0, "        color = ((texture).rgba * (vec4(1.0) - v_color).aaaa - (prev).rgba);\n"},
        // Two-argument words with a three-argument operation have no third argument: T(1.0).
        {Combiner(5, 1, 0, 0, 0), 1, "        color.rgb = vec3(1.0);\n"},
        {Combiner(8, 1, 0, 0, 0), 2, "        color.a = float(1.0);\n"},
        {Combiner(42, 1, 0, 0, 0), 0, "        color = vec4(1.0);\n"},
    };
    LogCapture log;
    for (const auto& c : cases)
        EXPECT_EQ(Emit(c.word, c.part), c.text) << std::hex << c.word;
    EXPECT_TRUE(log.Contains("Error: Unsupported combiner operation 5"));
    EXPECT_TRUE(log.Contains("Error: Unsupported combiner operation 42"));
    // The unsupported three-argument operation becomes a lerp.
    EXPECT_EQ(Emit(Combiner3(2, 1, 0, 2, 0), 0),
              "        color = mix((prev).rgba, (texture).rgba, (_glesTextureEnvColor0).a);\n");
    EXPECT_TRUE(log.Contains("Combiner function not supported by OpenGLES, defaulting to LERP!"));
}

TEST(FixedFunctionGLES, CombinerWordsPerUnit)
{
    DeviceStateGLES state;
    UseTextureUnit(state, 0, Combiner(1, 1, 0, 0, 0), Combiner(1, 1, 0, 0, 0));
    std::string same = GenerateFixedFunctionFragmentShader(BuildFixedFunctionKey(state, 0), 200);
    EXPECT_EQ(Count(same, "        color"), 1);
    UseTextureUnit(state, 0, Combiner(1, 1, 0, 0, 0), Combiner(0, 1, 0, 0, 0));
    std::string split = GenerateFixedFunctionFragmentShader(BuildFixedFunctionKey(state, 0), 200);
    size_t rgb = split.find("        color.rgb = ");
    ASSERT_NE(rgb, std::string::npos);
    EXPECT_NE(split.find("        color.a = ", rgb), std::string::npos);
    UseTextureUnit(state, 0, Combiner(6, 1, 0, 0, 0), Combiner(0, 1, 0, 0, 0));
    std::string dot3 = GenerateFixedFunctionFragmentShader(BuildFixedFunctionKey(state, 0), 200);
    EXPECT_EQ(Count(dot3, "        color"), 1);
    EXPECT_NE(dot3.find("        color = vec4(vec3(4.0 * dot("), std::string::npos);
}

TEST(FixedFunctionGLES, LightsInKeyAndText)
{
    DeviceStateGLES state;
    state.lightingEnabled = true;
    state.lightCount = 3;
    state.lightTypes[0] = 1;
    state.lightTypes[1] = 1;
    state.lightTypes[2] = 2;
    FixedFunctionKey key = BuildFixedFunctionKey(state, 0);
    EXPECT_EQ(key.lightTypes, 0xFFFFF211u);
    EXPECT_EQ(key.flags & kFFAllLightsDirectional, 0);
    std::string vertex = GenerateFixedFunctionVertexShader(key, 200, 0);
    EXPECT_NE(vertex.find("    uniform highp mat4 glstate_matrix_modelview0;\n"), std::string::npos);
    EXPECT_NE(vertex.find("    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n"),
              std::string::npos);
    EXPECT_NE(vertex.find("    color += computeDirLight(light0, eyeNormal, vertexColor);\n"
                          "    LightSourceParameters light1;\n"),
              std::string::npos);
    EXPECT_NE(vertex.find("    color += computePointLight(light2, eyePosition, eyeNormal, vertexColor);\n"
                          "    float alpha = _glesFrontMaterial.diffuse.a;\n"
                          "    v_color = vec4(color, alpha);\n"),
              std::string::npos);

    // Five lights: five types in the key, four lights emitted.
    state.lightCount = 5;
    state.lightTypes[3] = 0;
    state.lightTypes[4] = 2;
    state.colorMaterialMode = 2;
    key = BuildFixedFunctionKey(state, 0);
    EXPECT_EQ(key.lightCount, 5);
    EXPECT_EQ(key.lightTypes, 0xFFF20211u);
    EXPECT_NE(key.flags & kFFColorMaterialAmbientDiffuse, 0);
    vertex = GenerateFixedFunctionVertexShader(key, 200, 0);
    EXPECT_NE(vertex.find("computeSpotLight(light3, "), std::string::npos);
    EXPECT_EQ(vertex.find("light4"), std::string::npos);
    EXPECT_NE(vertex.find("    vec3 color = NdotL * vertexColor.rgb * light.diffuse.rgb;\n"), std::string::npos);

    // Lighting without lights counts as all directional; an unknown colour material mode is refused.
    state.lightCount = 0;
    state.colorMaterialMode = 7;
    LogCapture log;
    key = BuildFixedFunctionKey(state, 0);
    EXPECT_NE(key.flags & kFFAllLightsDirectional, 0);
    EXPECT_EQ(key.flags & (kFFColorMaterialAmbientDiffuse | kFFColorMaterialEmission), 0);
    EXPECT_TRUE(log.Contains("Unsupported color material mode"));
}

TEST(FixedFunctionGLES, CachesShareShadersBetweenKeys)
{
    GLESTestDevice device(kGLContextES2);
    REQUIRE_GLES_DEVICE(device);
    FixedFunctionCachesGLES caches(200);
    DeviceStateGLES state;
    FixedFunctionProgramGLES* plain = caches.GetProgram(BuildFixedFunctionKey(state, 0));
    EXPECT_EQ(caches.GetProgram(BuildFixedFunctionKey(state, 0)), plain);
    state.alphaTestFunc = 5; // fragment state only
    FixedFunctionProgramGLES* alpha = caches.GetProgram(BuildFixedFunctionKey(state, 0));
    EXPECT_NE(alpha, plain);
    EXPECT_EQ(caches.GetVertexShaderCount(), 1u);
    EXPECT_EQ(caches.GetFragmentShaderCount(), 2u);
    // Keys asked for in turn each get their own program, not the one asked for last.
    state.alphaTestFunc = 255;
    EXPECT_EQ(caches.GetProgram(BuildFixedFunctionKey(state, 0)), plain);
    state.alphaTestFunc = 5;
    EXPECT_EQ(caches.GetProgram(BuildFixedFunctionKey(state, 0)), alpha);
    state.alphaTestFunc = 255;
    state.vertexColorPresent = false; // vertex state only
    caches.GetProgram(BuildFixedFunctionKey(state, 0));
    EXPECT_EQ(caches.GetProgramCount(), 3u);
    EXPECT_EQ(caches.GetVertexShaderCount(), 2u);
    EXPECT_EQ(caches.GetFragmentShaderCount(), 2u);
    // After a clear (or a lost context) the key asked for last is made again: its old program is gone.
    for (bool lost : {false, true})
    {
        if (lost)
            caches.Forget();
        else
            caches.Clear();
        EXPECT_EQ(caches.GetProgramCount(), 0u);
        EXPECT_NE(caches.GetProgram(BuildFixedFunctionKey(state, 0))->GetProgram(), 0u) << lost;
        EXPECT_EQ(caches.GetProgramCount(), 1u) << lost;
    }
    caches.Clear();

    // Combiners that leave no room for the fixed attributes give no handle.
    int maxAttribs = GetDeviceCapsGLES()->maxVertexAttribs;
    TextureCombinersGLES* fits = MakeTextureStages(maxAttribs - 4, nullptr);
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(fits->count, maxAttribs - 4);
    DeleteTextureStages(fits);
    EXPECT_EQ(MakeTextureStages(maxAttribs - 3, nullptr), nullptr);
}

namespace
{
struct DrawCase
{
    const char* name;
    void (*setUp)(DeviceStateGLES& state, BuiltinShaderValues& values, int& fogMode);
    float vertexColor[4];
    uint32_t expected; // 0xRRGGBBAA; the clear colour is black
};

void SetVector(BuiltinShaderValues& values, const char* name, float x, float y, float z, float w)
{
    int32_t id = GetBuiltinPropertyId(name);
    ASSERT_NE(id, -1) << name;
    float* v = values.vectors[uint32_t(id) & 0x3FFFFFFFu];
    v[0] = x, v[1] = y, v[2] = z, v[3] = w;
}

const DrawCase kDrawCases[] = {
    {"vertex colour", [](DeviceStateGLES&, BuiltinShaderValues&, int&) {}, {1, 0, 0, 1}, 0xFF0000FF},
    {"uniform colour",
     [](DeviceStateGLES& state, BuiltinShaderValues& values, int&) {
         state.vertexColorPresent = false;
         SetVector(values, "_glesFFColor", 0, 0, 1, 1);
     },
     {1, 0, 0, 1}, 0x0000FFFF},
    {"texture times vertex colour",
     [](DeviceStateGLES& state, BuiltinShaderValues&, int&) {
         UseTextureUnit(state, 0, Combiner(1, 1, 0, 0, 0), Combiner(1, 1, 0, 0, 0));
     },
     {1, 1, 0, 1}, 0x00FF00FF},
    {"constant colour lerp",
     [](DeviceStateGLES& state, BuiltinShaderValues& values, int&) {
         // mix(prev, texture, constant.a) with alpha 1 gives the texture.
         UseTextureUnit(state, 0, Combiner3(0, 1, 0, 2, 0), Combiner3(0, 1, 0, 2, 0));
         SetVector(values, "_glesTextureEnvColor0", 0, 0, 0, 1);
     },
     {1, 0, 0, 1}, 0x00FF00FF},
    {"alpha test greater fails",
     [](DeviceStateGLES& state, BuiltinShaderValues& values, int&) {
         state.alphaTestFunc = 5;
         SetVector(values, "_glesAlphaTestReference", 0.5f, 0, 0, 0);
     },
     {1, 0, 0, 0.25f}, 0x00000000},
    {"alpha test greater passes",
     [](DeviceStateGLES& state, BuiltinShaderValues& values, int&) {
         state.alphaTestFunc = 5;
         SetVector(values, "_glesAlphaTestReference", 0.5f, 0, 0, 0);
     },
     {1, 0, 0, 1}, 0xFF0000FF},
    {"linear fog, start = end",
     [](DeviceStateGLES&, BuiltinShaderValues& values, int& fogMode) {
         fogMode = 1;
         SetVector(values, "_glesFogParams", 0, 0, 0, 0);
         SetVector(values, "_glesFogColor", 1, 1, 0, 1);
     },
     {1, 0, 0, 1}, 0xFFFF00FF},
    {"ambient only",
     [](DeviceStateGLES& state, BuiltinShaderValues& values, int&) {
         state.lightingEnabled = true;
         SetVector(values, "_glesFrontMaterial.ambient", 1, 0, 1, 1);
         SetVector(values, "_glesFrontMaterial.diffuse", 0, 0, 0, 1);
         SetVector(values, "glstate_lightmodel_ambient", 1, 1, 1, 1);
     },
     {0, 0, 0, 1}, 0xFF00FFFF},
    {"two directional lights and a point light",
     [](DeviceStateGLES& state, BuiltinShaderValues& values, int&) {
         state.lightingEnabled = true;
         state.lightCount = 3;
         state.lightTypes[0] = 1;
         state.lightTypes[1] = 1;
         state.lightTypes[2] = 2;
         SetVector(values, "_glesFrontMaterial.diffuse", 1, 1, 1, 1);
         SetVector(values, "orvel_LightColor0", 1, 0, 0, 1);
         SetVector(values, "orvel_LightPosition0", 0, 0, 1, 0);
         SetVector(values, "orvel_LightColor1", 0, 1, 0, 1);
         SetVector(values, "orvel_LightPosition1", 0, 0, 1, 0);
         SetVector(values, "orvel_LightColor2", 0, 0, 1, 1);
         SetVector(values, "orvel_LightPosition2", 0, 0, -100, 1); // behind the surface: no light
     },
     {0, 0, 0, 1}, 0xFFFF00FF},
};
} // namespace

TEST(FixedFunctionGLES, GeneratedProgramsDrawOnMesa)
{
    for (int api : {kGLContextES2, kGLContextES3})
    {
        GLESTestDevice device(api);
        REQUIRE_GLES_DEVICE(device);
        const GLFunctions& gl = GetGL();
        FixedFunctionCachesGLES caches(api == kGLContextES3 ? 300 : 200);
        GLuint texture = 0;
        gl.glGenTextures(1, &texture);
        gl.glActiveTexture(GL_TEXTURE0);
        gl.glBindTexture(GL_TEXTURE_2D, texture);
        const uint8_t green[4] = {0, 255, 0, 255};
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, green);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        float identity[kShaderInstanceMatCount][16] = {};
        for (auto& m : identity)
            m[0] = m[5] = m[10] = m[15] = 1.0f;
        for (const DrawCase& c : kDrawCases)
        {
            LogCapture log;
            DeviceStateGLES& state = device.State();
            ResetDeviceStateGLES(state, 8);
            BuiltinShaderValues values;
            int fogMode = 0;
            c.setUp(state, values, fogMode);
            FixedFunctionProgramGLES* program = caches.GetProgram(BuildFixedFunctionKey(state, fogMode));
            ASSERT_NE(program->GetProgram(), 0u) << c.name << " " << log.Text();
            UniformBufferPoolGLES30* pool = api == kGLContextES3 ? &device.Pool() : nullptr;
            program->Apply(values, pool);
            program->SetObjectMatrices(identity, pool);
            if (pool != nullptr)
                pool->Flush();
            gl.glClearColor(0, 0, 0, 0);
            gl.glClear(GL_COLOR_BUFFER_BIT);
            static const float kQuad[] = {-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1};
            gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
            gl.glEnableVertexAttribArray(0);
            gl.glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, kQuad);
            gl.glVertexAttrib4fv(1, c.vertexColor);
            gl.glVertexAttrib4f(2, 0, 0, 1, 0); // normal towards the viewer
            gl.glVertexAttrib4f(3, 0.5f, 0.5f, 0, 1);
            gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            gl.glDisableVertexAttribArray(0);
            EXPECT_EQ(device.Pixel(8, 8), c.expected) << c.name << (api == kGLContextES3 ? " (3.0)" : " (2.0)");
        }
        gl.glDeleteTextures(1, &texture);
        caches.Clear();
    }
}

TEST(FixedFunctionGLES, CubeUnitWithoutMatrixCompiles)
{
    GLESTestDevice device(kGLContextES2);
    REQUIRE_GLES_DEVICE(device);
    DeviceStateGLES state;
    UseTextureUnit(state, 0, Combiner(0, 1, 0, 0, 0), Combiner(0, 1, 0, 0, 0));
    state.textureUnits[0].dimension = 4;
    FixedFunctionKey key = BuildFixedFunctionKey(state, 0);
    EXPECT_EQ(key.cubeBits, 1);
    EXPECT_FALSE(key.UsesMatrix(0));
    std::string vertex = GenerateFixedFunctionVertexShader(key, 200, 0);
    EXPECT_NE(vertex.find("    v_texCoord0 = vec3(_glesMultiTexCoord0);\n"), std::string::npos);
    EXPECT_EQ(vertex.find("glstate_matrix_texture0"), std::string::npos);
    FixedFunctionCachesGLES caches(200);
    LogCapture log;
    EXPECT_NE(caches.GetProgram(key)->GetProgram(), 0u) << log.Text();
    caches.Clear();
}
