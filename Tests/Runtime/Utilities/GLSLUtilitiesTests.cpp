// Fog patching: every fog mode and variant of the GLSL 100 and 300 es fixtures compiles and links on a
// real OpenGL ES compiler; the text edits and the refusals are checked on small sources.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Runtime/Utilities/GLSLUtilities.h"
#include "Tests/Support/EglTestContext.h"

namespace
{
std::string ReadFixture(const char* name)
{
    std::ifstream file(std::string(ORVEL_TEST_DATA_DIR) + "/Runtime/Utilities/FogShaders/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

int CountOf(const std::string& text, const std::string& piece)
{
    int count = 0;
    for (size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1))
        ++count;
    return count;
}

const char kSimpleVertex[] = "attribute vec4 v;\nvoid main() {\n  gl_Position = v;\n}\n";
} // namespace

TEST(GLSLUtilitiesTests, EveryModeAndVariantCompilesAndLinks)
{
    struct Fixture
    {
        int contextVersion;
        const char* vertex;
        const char* fragment;
    };
    for (const Fixture& fixture : {Fixture{2, "es100.vert", "es100.frag"}, Fixture{3, "es300.vert", "es300.frag"}})
    {
        EglTestContext context(fixture.contextVersion);
        ASSERT_TRUE(context.IsValid()) << context.GetError();
        const std::string vertex = ReadFixture(fixture.vertex);
        const std::string fragment = ReadFixture(fixture.fragment);
        ASSERT_FALSE(vertex.empty());
        ASSERT_FALSE(fragment.empty());
        std::string log;
        ASSERT_TRUE(context.CompileAndLink(vertex, fragment, log)) << fixture.vertex << ": " << log;

        for (int mode = 1; mode <= 3; ++mode)
        {
            for (bool perVertex : {false, true})
            {
                std::string patchedVertex = vertex;
                std::string patchedFragment = fragment;
                ASSERT_TRUE(PatchShaderFog(patchedVertex, patchedFragment, mode, perVertex));
                EXPECT_TRUE(context.CompileAndLink(patchedVertex, patchedFragment, log))
                    << fixture.vertex << " mode " << mode << (perVertex ? " per-vertex" : " fragment") << "\n"
                    << log << "\n--- vertex\n" << patchedVertex << "\n--- fragment\n" << patchedFragment;
            }
        }
    }
}

TEST(GLSLUtilitiesTests, VersionAndPreprocessorLines)
{
    struct VersionCase
    {
        const char* source;
        int version;
    };
    const VersionCase cases[] = {
        {"#version 300 es\nvoid main(){}", 300},
        {" \t\r\n#  version\t150\n", 150},
        {"#version 100", 100},
        {"// first line is a comment\n#version 300 es\n", 0},
        {"", 0},
        {"#version", 0},
        {"#version es", 0},
        {"#extension GL_OES_foo : enable\n#version 300 es\n", 0},
        {"#version 99999999999999999999", 0},
    };
    for (const VersionCase& c : cases)
        EXPECT_EQ(GetGLSLVersion(c.source), c.version) << c.source;

    const std::string source = "#version 300 es\n#extension GL_EXT_foo : enable\nprecision mediump float;\n";
    EXPECT_EQ(SkipPreprocessorLines(source), source.find("precision"));
    EXPECT_EQ(SkipPreprocessorLines("#define A 1"), 11U);

    size_t position = 0;
    const std::string statements = "a = 1;\r\n\nb = 2;";
    ASSERT_TRUE(FindStatementEnd(statements, position));
    EXPECT_EQ(position, statements.find('b'));
    position = statements.size() - 1;
    ASSERT_TRUE(FindStatementEnd(statements, position));
    EXPECT_EQ(position, statements.size());
    EXPECT_FALSE(FindStatementEnd(statements, position));

    std::string text = "xx xx xx";
    ReplaceAll(text, "xx", "xxx", 2);
    EXPECT_EQ(text, "xx xxx xxx");
}

TEST(GLSLUtilitiesTests, DeclarationsAndOutputPlacement)
{
    // 300 es with an extension line: declarations with out/in after both directive lines.
    std::string vertex = "#version 300 es\n#extension GL_EXT_foo : enable\nin vec4 v;\nvoid main() {\n  gl_Position = v;\n}\n";
    std::string fragment = "#version 300 es\nout lowp vec4 _glesFragColor;\nvoid main() {\n  _glesFragColor = vec4(1.0);\n}\n";
    ASSERT_TRUE(PatchShaderFog(vertex, fragment, 1, true));
    EXPECT_EQ(vertex.find("#extension GL_EXT_foo : enable\nuniform highp vec4 _orvel_FogParams;"),
              vertex.find("#extension"));
    EXPECT_NE(vertex.find("out lowp vec4 _orvel_FogVar;"), std::string::npos);
    EXPECT_NE(fragment.find("in lowp vec4 _orvel_FogVar;"), std::string::npos);
    EXPECT_NE(vertex.find("gl_Position = v;\n  _orvel_FogVar = vec4(clamp"), std::string::npos);
    // The last statement stays whole; the blend goes between it and the closing brace.
    EXPECT_NE(fragment.find("  _patchFragColor = vec4(1.0);\n  _glesFragColor = _patchFragColor * _orvel_FogVar + "
                            "_orvel_FogColorPreMul;\n\n}\n"),
              std::string::npos)
        << fragment;

    // A comment first: version 0, so the varying forms.
    vertex = std::string("// generated\n") + kSimpleVertex;
    fragment = "// generated\nvoid main() { gl_FragColor = vec4(1.0);}";
    ASSERT_TRUE(PatchShaderFog(vertex, fragment, 2, false));
    EXPECT_EQ(vertex.find("uniform highp vec4 _orvel_FogParams;\nvarying lowp float _orvel_FogVar;\n// generated"), 0U);
    EXPECT_EQ(fragment.find("uniform lowp vec4 _orvel_FogColor;\nvarying lowp float _orvel_FogVar;\n"), 0U);
    // Written "...;}": the blend goes right before the brace, not inside the statement.
    EXPECT_NE(fragment.find("_patchFragColor = vec4(1.0);\n  _patchFragColor.rgb = mix (_orvel_FogColor.rgb, "
                            "_patchFragColor.rgb, _orvel_FogVar); gl_FragColor = _patchFragColor;\n}"),
              std::string::npos)
        << fragment;

    // Both gl_FragData[0] and gl_FragColor: only gl_FragData[0] is rerouted.
    vertex = kSimpleVertex;
    fragment = "void main() {\n  gl_FragColor = vec4(0.0);\n  gl_FragData[0] = vec4(1.0);\n}\n";
    ASSERT_TRUE(PatchShaderFog(vertex, fragment, 3, false));
    EXPECT_EQ(CountOf(fragment, "gl_FragColor"), 1);
    EXPECT_EQ(CountOf(fragment, "gl_FragData[0]"), 1);
    EXPECT_NE(fragment.find("gl_FragData[0] = _patchFragColor;\n\n}"), std::string::npos) << fragment;
}

TEST(GLSLUtilitiesTests, RefusedSources)
{
    struct Refusal
    {
        const char* why;
        const char* vertex;
        const char* fragment;
    };
    const Refusal refusals[] = {
        {"no gl_Position", "void main() { }", "void main() { gl_FragColor = vec4(1.0); }"},
        {"no statement end after gl_Position", "void main() { gl_Position = v }", "void main() { gl_FragColor = vec4(1.0); }"},
        {"no output name", kSimpleVertex, "void main() { lowp vec4 c = vec4(1.0); }"},
        {"no main", kSimpleVertex, "gl_FragColor"},
        {"no brace after main", kSimpleVertex, "void main() gl_FragColor;"},
        {"no closing brace", kSimpleVertex, "void main() { gl_FragColor = vec4(1.0);"},
        {"closing brace only before main", kSimpleVertex, "struct S { float a; }; void main() { gl_FragColor = vec4(1.0);"},
    };
    for (const Refusal& refusal : refusals)
    {
        std::string vertex = refusal.vertex;
        std::string fragment = refusal.fragment;
        EXPECT_FALSE(PatchShaderFog(vertex, fragment, 1, false)) << refusal.why;
    }
}

TEST(GLSLUtilitiesTests, VaryingRoomAndArrayUniformNames)
{
    std::string six, seven;
    for (int i = 0; i < 6; ++i)
        six += "varying lowp vec4 v" + std::to_string(i) + ";\n";
    seven = six + "varying lowp vec4 v6;\n";
    EXPECT_TRUE(HasRoomForFogVaryings(six, 8));
    EXPECT_FALSE(HasRoomForFogVaryings(seven, 8));
    EXPECT_TRUE(HasRoomForFogVaryings("", 2));
    EXPECT_FALSE(HasRoomForFogVaryings("", 1));

    struct NameCase
    {
        const char* name;
        int size;
        bool result;
        bool endsInZero;
    };
    const NameCase names[] = {
        {"a[0]", 1, true, true}, {"[0]", 1, false, false}, {"lights[0]", 1, true, true},
        {"color", 4, true, false}, {"color", 1, false, false}, {"foo[1]", 1, false, false},
    };
    for (const NameCase& c : names)
    {
        bool endsInZero = !c.endsInZero;
        EXPECT_EQ(IsArrayUniformName(c.name, static_cast<int>(std::string(c.name).size()), c.size, endsInZero), c.result)
            << c.name;
        EXPECT_EQ(endsInZero, c.endsInZero) << c.name;
    }
}
