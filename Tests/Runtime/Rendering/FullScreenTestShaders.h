#pragma once
// Test shaders of a full-screen pass and the tool's shader sources, for the Mesa rendering tests.
#include <fstream>
#include <sstream>
#include <string>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

namespace renderingtest
{
// A full-screen pass over _MainTex whose fragment colour is the given expression of the sample c, for both
// devices' shading languages.
inline std::string FilterShader(const char* name, const char* expression)
{
    return std::string("Shader \"") + name +
           "\" { Properties { _MainTex (\"Texture\", any) = \"white\" {} } SubShader { Pass {\n"
           "ZTest Always Cull Off ZWrite Off\n"
           "Program \"vp\" { SubProgram \"gles \" { Bind \"vertex\" Vertex Bind \"texcoord\" TexCoord0\n"
           "Matrix 0 [glstate_matrix_mvp]\n"
           "\"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\n"
           "uniform highp mat4 glstate_matrix_mvp;\nvarying highp vec2 uv;\n"
           "void main () { uv = _glesMultiTexCoord0.xy; gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
           "#ifdef FRAGMENT\nuniform sampler2D _MainTex;\nvarying highp vec2 uv;\n"
           "void main () { highp vec4 c = texture2D (_MainTex, uv); gl_FragData[0] = " +
           expression +
           "; }\n#endif\n\" }\n"
           "SubProgram \"gles3 \" { Bind \"vertex\" Vertex Bind \"texcoord\" TexCoord0\n"
           "Matrix 0 [glstate_matrix_mvp]\n"
           "\"!!GLES3\n#version 300 es\n#ifdef VERTEX\nin vec4 _glesVertex;\nin vec4 _glesMultiTexCoord0;\n"
           "uniform highp mat4 glstate_matrix_mvp;\nout highp vec2 uv;\n"
           "void main () { uv = _glesMultiTexCoord0.xy; gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
           "#ifdef FRAGMENT\nuniform sampler2D _MainTex;\nin highp vec2 uv;\n"
           "layout(location = 0) out mediump vec4 _glesFragData;\n"
           "void main () { highp vec4 c = texture (_MainTex, uv); _glesFragData = " +
           expression +
           "; }\n#endif\n\" } }\n"
           "Program \"fp\" { SubProgram \"gles \" { SetTexture 0 [_MainTex] 2D 0\n\"!!GLES\" }\n"
           "SubProgram \"gles3 \" { SetTexture 0 [_MainTex] 2D 0\n\"!!GLES3\" } } } } }";
}

// A shader source the sample bundle's tool reads, by its file name in Tools/ShaderSources.
inline std::string ReadToolShaderSource(const char* fileName)
{
    std::ifstream in(std::string(ORVEL_TEST_DATA_DIR) + "/../Tools/ShaderSources/" + fileName);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
// The engine's copy shader under its name, for the whole process (the copy material is made once); parsed again
// on each call, for the current device, whose programs the old ones are not. Answers the shader.
inline Shader* ProvideToolCopyShader()
{
    static ScriptMapper* mapper = nullptr;
    static Shader* shader = nullptr;
    if (mapper == nullptr)
    {
        mapper = static_cast<ScriptMapper*>(
            Object::CreateObjectByClassID(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        mapper->AddShader(shader, "Hidden/BlitCopy");
    }
    shader->SetScriptAndReparse(ReadToolShaderSource("BlitCopy.shader"));
    SetGlobalManager(kScriptMapper, mapper);
    return shader;
}
} // namespace renderingtest
