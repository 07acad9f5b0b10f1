#include "Runtime/GfxDevice/GLES30/SkinningProgramsGLES30.h"

#include <map>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES30/BoneUploadGLES30.h"
#include "Runtime/Utilities/Log.h"

namespace
{
struct SkinningPrograms
{
    std::map<uint64_t, SkinningProgramGLES30> programs;
    uint32_t fragmentShader = 0;
};

SkinningPrograms& Programs()
{
    static SkinningPrograms* programs = new SkinningPrograms();
    return *programs;
}

// The info log, at most 512 bytes.
std::string InfoLog(uint32_t object, bool program)
{
    char log[512] = {};
    GLsizei length = 0;
    if (program)
        GetGL().glGetProgramInfoLog(object, sizeof(log), &length, log);
    else
        GetGL().glGetShaderInfoLog(object, sizeof(log), &length, log);
    return std::string(log, size_t(length));
}

uint32_t CompileShader(uint32_t type, const std::string& text, const char* failure)
{
    const GLFunctions& gl = GetGL();
    const uint32_t shader = gl.glCreateShader(type);
    const char* source = text.c_str();
    gl.glShaderSource(shader, 1, &source, nullptr);
    gl.glCompileShader(shader);
    GLint compiled = 0;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0)
    {
        LogToConsole(failure, InfoLog(shader, false).c_str());
        gl.glDeleteShader(shader);
        return 0;
    }
    return shader;
}

uint32_t SharedFragmentShader()
{
    SkinningPrograms& programs = Programs();
    if (programs.fragmentShader == 0)
        programs.fragmentShader = CompileShader(
            GL_FRAGMENT_SHADER,
            "#version 300 es\n\nprecision lowp float;\nout vec4 outcol;\nvoid main(void) { outcol = vec4(1.0, 1.0, "
            "1.0, 1.0); }\n",
            "ERROR: Unable to compile Transform Feedback fragment shader!\n Error log:\n%s");
    return programs.fragmentShader;
}
} // namespace

uint64_t SkinningProgramKeyGLES30(uint32_t channelMap, int bonesPerVertex, int methodKind, int boneCount)
{
    return uint64_t(channelMap) + uint64_t(uint32_t(bonesPerVertex)) * 0x10000u +
           uint64_t(uint32_t(methodKind)) * 0x80000u + uint64_t(uint32_t(boneCount)) * 0x2000000u;
}

std::string SkinningVertexShaderTextGLES30(uint32_t channelMap, int bonesPerVertex, int methodKind, int boneCount)
{
    const bool normals = (channelMap & kSkinNormalBit) != 0, tangents = (channelMap & kSkinTangentBit) != 0;
    std::string text = "#version 300 es\n\nconst int max_bone_count = ";
    text += std::to_string(boneCount);
    text += ";\nconst highp float max_bone_count_inv = 1.0 / float(max_bone_count); \nconst highp float half_texel = "
            "0.5 * max_bone_count_inv; \nin vec3 in_vertex;\n";
    if (normals)
        text += "in vec3 in_normal;\n";
    if (tangents)
        text += "in vec4 in_tangent;\n";
    if (bonesPerVertex == 2)
        text += "in ivec2 in_boneIndices;\nin vec2  in_boneWeights;\n";
    else if (bonesPerVertex == 4)
        text += "in ivec4 in_boneIndices;\nin vec4  in_boneWeights;\n";
    else
        text += "in int in_boneIndices;\n";
    text += "out vec3 out_pos;\n";
    if (normals)
        text += "out vec3 out_normal;\n";
    if (tangents)
        text += "out vec4 out_tangent;\n";
    text += "\n";
    if (methodKind == TFMethod::kUniformBuffer)
        text += "uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n";
    else if (methodKind == TFMethod::kTexture)
        text += "uniform sampler2D bones;\n";
    else
        text += "uniform vec4 bones[max_bone_count*3];\n";
    text += "#define GET_MATRIX(idx) ";
    if (methodKind == TFMethod::kUniformBuffer)
        text += "mat4( Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], Matrices.bones[int(idx)*3 + 2]";
    else if (methodKind == TFMethod::kTexture)
        text += "mat4(textureLod(bones, vec2(0.166, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
                "textureLod(bones, vec2(0.5, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
                "textureLod(bones, vec2(0.833, (float(idx) * max_bone_count_inv) + half_texel), 0.0) ";
    else
        text += "mat4( bones[int(idx)*3 + 0], bones[int(idx)*3 + 1], bones[int(idx)*3 + 2]";
    text += ", vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n\tvec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    if (bonesPerVertex == 2 || bonesPerVertex == 4)
    {
        text += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n"
                "\tif(in_boneWeights[1] > 0.0)\n"
                "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.y) * in_boneWeights[1] ;\n ";
        if (bonesPerVertex == 4)
            text += "\tif(in_boneWeights[2] > 0.0)\n"
                    "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.z) * in_boneWeights[2] ;\n "
                    "\tif(in_boneWeights[3] > 0.0)\n"
                    "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.w) * in_boneWeights[3] ;\n ";
    }
    else
        text += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n";
    text += "\tout_pos = (inpos * localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n";
    if (normals)
        text += "\tout_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;\n";
    if (tangents)
        text += "\tout_tangent = vec4( normalize( ( vec4(in_tangent.xyz, 0.0) * localToWorldMatrix)).xyz, "
                "in_tangent.w);\n";
    text += "}\n";
    return text;
}

const SkinningProgramGLES30* FindOrBuildSkinningProgramGLES30(uint32_t channelMap, int bonesPerVertex,
                                                              int methodKind, int boneCount)
{
    SkinningPrograms& programs = Programs();
    const uint64_t key = SkinningProgramKeyGLES30(channelMap, bonesPerVertex, methodKind, boneCount);
    auto found = programs.programs.find(key);
    if (found != programs.programs.end())
        return &found->second;
    const uint32_t fragment = SharedFragmentShader();
    if (fragment == 0)
        return nullptr;
    const uint32_t vertex =
        CompileShader(GL_VERTEX_SHADER, SkinningVertexShaderTextGLES30(channelMap, bonesPerVertex, methodKind, boneCount),
                      "ERROR: Unable to compile Transform Feedback vertex shader!\n Error log:\n%s");
    if (vertex == 0)
        return nullptr;
    const GLFunctions& gl = GetGL();
    SkinningProgramGLES30 record;
    record.program = gl.glCreateProgram();
    record.vertexShader = vertex;
    gl.glAttachShader(record.program, vertex);
    gl.glAttachShader(record.program, fragment);
    std::vector<const char*> varyings;
    if ((channelMap & kSkinPositionBit) != 0)
        varyings.push_back("out_pos");
    if ((channelMap & kSkinNormalBit) != 0)
        varyings.push_back("out_normal");
    if ((channelMap & kSkinTangentBit) != 0)
        varyings.push_back("out_tangent");
    gl.glTransformFeedbackVaryings(record.program, GLsizei(varyings.size()), varyings.data(), GL_INTERLEAVED_ATTRIBS);
    gl.glLinkProgram(record.program);
    GLint linked = 0;
    gl.glGetProgramiv(record.program, GL_LINK_STATUS, &linked);
    if (linked == 0)
    {
        LogToConsole("ERROR: Unable to link Transform Feedback shader! Error: \n%s",
                     InfoLog(record.program, true).c_str());
        gl.glDeleteProgram(record.program);
        gl.glDeleteShader(vertex);
        return nullptr;
    }
    if (methodKind == TFMethod::kUniformBuffer)
    {
        record.bonesLocation = int(gl.glGetUniformBlockIndex(record.program, "MtxBlock"));
        gl.glUniformBlockBinding(record.program, GLuint(record.bonesLocation), 0);
    }
    else
    {
        record.bonesLocation = gl.glGetUniformLocation(record.program, "bones");
        if (methodKind == TFMethod::kTexture)
        {
            // The sampler reads unit 0; set while the program is current, then the previous one comes back.
            GLint previous = 0;
            gl.glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
            gl.glUseProgram(record.program);
            gl.glUniform1i(record.bonesLocation, 0);
            gl.glUseProgram(GLuint(previous));
        }
    }
    record.vertexLocation = gl.glGetAttribLocation(record.program, "in_vertex");
    record.normalLocation = gl.glGetAttribLocation(record.program, "in_normal");
    record.tangentLocation = gl.glGetAttribLocation(record.program, "in_tangent");
    record.boneIndicesLocation = gl.glGetAttribLocation(record.program, "in_boneIndices");
    record.boneWeightsLocation = gl.glGetAttribLocation(record.program, "in_boneWeights");
    return &programs.programs.emplace(key, record).first->second;
}

size_t GetSkinningProgramCountGLES30() { return Programs().programs.size(); }

void DeleteSkinningProgramsGLES30()
{
    SkinningPrograms& programs = Programs();
    const GLFunctions& gl = GetGL();
    for (auto& entry : programs.programs)
    {
        gl.glDeleteProgram(entry.second.program);
        gl.glDeleteShader(entry.second.vertexShader);
    }
    programs.programs.clear();
    if (programs.fragmentShader != 0)
        gl.glDeleteShader(programs.fragmentShader);
    programs.fragmentShader = 0;
}

void ForgetSkinningProgramsGLES30()
{
    SkinningPrograms& programs = Programs();
    programs.programs.clear();
    programs.fragmentShader = 0;
}
