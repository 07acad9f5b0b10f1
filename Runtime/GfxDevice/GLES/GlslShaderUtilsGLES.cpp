#include "Runtime/GfxDevice/GLES/GlslShaderUtilsGLES.h"

#include <cstring>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/CurrentShaderName.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/EntryPointsGLES.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Utilities/GLSLUtilities.h"
#include "Runtime/Utilities/Log.h"

namespace
{
struct StandardAttribute
{
    const char* name;
    int location; // -1: never bound
    const char* channel;
    int target;
};
const StandardAttribute kStandardAttributes[] = {
    {"_glesVertex", 0, "Vertex", 1},
    {"_glesColor", 1, "Color", 2},
    {"_glesNormal", 2, "Normal", 3},
    {"_gles_unused__", -1, "", 4},
    {"_glesMultiTexCoord0", 3, "TexCoord", 5},
    {"_glesMultiTexCoord1", 4, "TexCoord1", 6},
    {"_glesMultiTexCoord2", 5, "TexCoord2", 7},
    {"_glesMultiTexCoord3", 6, "TexCoord3", 8},
    {"_glesMultiTexCoord4", 7, "TexCoord4", 9},
    {"_glesMultiTexCoord5", 8, "TexCoord5", 10},
    {"_glesMultiTexCoord6", 9, "TexCoord6", 11},
    {"_glesMultiTexCoord7", 10, "TexCoord7", 12},
};

void LogError(const std::string& message) { ErrorString(message.c_str()); }

size_t CountOccurrences(const std::string& text, const char* word)
{
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}
} // namespace

std::string ExtractSection(const char* name, const std::string& text, std::string* outRest)
{
    std::string opening = std::string("#ifdef ") + name;
    size_t found = text.find(opening);
    if (found == std::string::npos)
        return std::string();
    size_t start = found + opening.size();
    size_t position = start;
    size_t end = std::string::npos;
    for (int depth = 1; depth > 0;)
    {
        size_t e = text.find("#endif", position);
        if (e == std::string::npos)
            return std::string();
        size_t i = text.find("#if", position);
        if (i != std::string::npos && i < e)
        {
            ++depth;
            position = i + 1;
        }
        else
        {
            --depth;
            position = e + 1;
            end = e;
        }
    }
    std::string section = text.substr(start, end - start);
    if (outRest != nullptr)
    {
        std::string rest = text.substr(0, found);
        size_t after = end + strlen("#endif") + 1;
        if (after < text.size())
            rest += text.substr(after);
        *outRest = rest;
    }
    return section;
}

std::string AddDefaultPrecision(const std::string& fragmentText, bool highp)
{
    size_t head = SkipPreprocessorLines(fragmentText);
    return fragmentText.substr(0, head) + (highp ? "precision highp float;\n" : "precision mediump float;\n") +
           fragmentText.substr(head);
}

int GetMaxVertexAttribsGLES()
{
    if (const DeviceCapsGLES* gles = GetDeviceCapsGLES())
        return gles->maxVertexAttribs;
    GLint value = 0;
    GetGL().glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &value);
    return value;
}

bool BindStandardAttributes(const std::string& vertexText, VertexChannelBinding& channels, unsigned program,
                            AttributeBindings* outBound)
{
    const GLFunctions& gl = GetGL();
    const auto bind = [&](int location, const char* name) {
        gl.glBindAttribLocation(program, GLuint(location), name);
        if (outBound != nullptr)
            outBound->push_back({name, location});
    };
    int maxAttribs = GetMaxVertexAttribsGLES();
    for (const StandardAttribute& attribute : kStandardAttributes)
    {
        if (attribute.location < 0 || vertexText.find(attribute.name) == std::string::npos)
            continue;
        if (attribute.location >= maxAttribs)
        {
            ErrorString("Shader uses too many vertex attributes for this platform");
            return false;
        }
        bind(attribute.location, attribute.name);
        int channel = ChannelFromName(attribute.channel);
        if (channel >= 0)
            channels.Bind(channel, attribute.target);
    }
    if (CountOccurrences(vertexText, "TANGENT") >= 2)
    {
        for (int target = 7; target <= 11; ++target)
        {
            if (channels.sourceForTarget[target] != 255)
                continue;
            channels.Bind(kShaderChannelTangent, target);
            bind(target - 2, "_glesTANGENT");
            break;
        }
    }
    return true;
}

void CopyAttributeBindings(unsigned toProgram, unsigned fromProgram, AttributeBindings* outBound)
{
    const GLFunctions& gl = GetGL();
    GLint count = 0;
    gl.glGetProgramiv(fromProgram, GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.glGetActiveAttrib(fromProgram, GLuint(i), sizeof(name), &length, &size, &type, name);
        name[sizeof(name) - 1] = '\0';
        GLint location = gl.glGetAttribLocation(fromProgram, name);
        if (location == -1)
            continue;
        gl.glBindAttribLocation(toProgram, GLuint(location), name);
        if (outBound != nullptr)
            outBound->push_back({name, location});
    }
}

std::string DescribeAttributeBindings(const AttributeBindings& bindings)
{
    std::string line;
    for (const AttributeBinding& binding : bindings)
        line += binding.name + "=" + std::to_string(binding.location) + ";";
    return line;
}

std::string FindMovedAttribute(unsigned program, const AttributeBindings& bindings)
{
    const GLFunctions& gl = GetGL();
    for (const AttributeBinding& binding : bindings)
    {
        const GLint location = gl.glGetAttribLocation(program, binding.name.c_str());
        if (location != -1 && location != binding.location)
            return binding.name + " at " + std::to_string(location) + ", bound to " + std::to_string(binding.location);
    }
    return std::string();
}

void DumpShaderLog(unsigned object, int kind, const char* text)
{
    const GLFunctions& gl = GetGL();
    char log[4096];
    GLsizei length = 0;
    if (kind == kShaderLogProgram)
        gl.glGetProgramInfoLog(object, sizeof(log), &length, log);
    else
        gl.glGetShaderInfoLog(object, sizeof(log), &length, log);
    if (length <= 0)
        return;
    log[std::min<size_t>(size_t(length), sizeof(log) - 1)] = '\0';
    if (text != nullptr)
    {
        LogError("-------- " + CurrentShaderName() + "\n");
        LogError(std::string("-------- failed compiling ") + (kind == kShaderLogVertex ? "vertex program" : "fragment shader") +
                 ":\n");
        LogToConsoleMultiline(text);
    }
    LogError(std::string("-------- GLSL error: ") + log + "\n\n");
}

bool CompileShaderWithLog(unsigned shader, int kind, const std::string& text)
{
    const GLFunctions& gl = GetGL();
    const char* source = text.c_str();
    gl.glShaderSource(shader, 1, &source, nullptr);
    gl.glCompileShader(shader);
    GLint status = 0;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == 0)
        DumpShaderLog(shader, kind, source);
    return status != 0;
}

const char* LookupBuiltinUniform(const char* name)
{
    static const char* const kFields[] = {"diffuse", "position", "spotDirection", "atten"};
    static const char* const kEngine[] = {"orvel_LightColor", "orvel_LightPosition", "orvel_SpotDirection",
                                          "orvel_LightAtten"};
    static std::string names[4][4];
    if (strcmp(name, "_glesLightModel.ambient") == 0)
        return "glstate_lightmodel_ambient";
    static const char kPrefix[] = "_glesLightSource[";
    if (strncmp(name, kPrefix, sizeof(kPrefix) - 1) != 0)
        return nullptr;
    const char* at = name + sizeof(kPrefix) - 1;
    if (at[0] < '0' || at[0] > '3' || strncmp(at + 1, "].", 2) != 0)
        return nullptr;
    int light = at[0] - '0';
    for (int field = 0; field < 4; ++field)
    {
        if (strcmp(at + 3, kFields[field]) != 0)
            continue;
        if (names[light][field].empty())
            names[light][field] = kEngine[field] + std::to_string(light);
        return names[light][field].c_str();
    }
    return nullptr;
}

namespace
{
struct UniformKind
{
    int param; // 0 value, 1 matrix, 2 sampler, -1 ignored
    int dataType;
    int size; // components, matrix rows or sampler dimension
};

UniformKind ClassifyUniformType(GLenum type)
{
    switch (type)
    {
    case GL_FLOAT: return {0, kShaderParamFloat, 1};
    case GL_FLOAT_VEC2: return {0, kShaderParamFloat, 2};
    case GL_FLOAT_VEC3: return {0, kShaderParamFloat, 3};
    case GL_FLOAT_VEC4: return {0, kShaderParamFloat, 4};
    case GL_INT: return {0, kShaderParamInt, 1};
    case GL_INT_VEC2: return {0, kShaderParamInt, 2};
    case GL_INT_VEC3: return {0, kShaderParamInt, 3};
    case GL_INT_VEC4: return {0, kShaderParamInt, 4};
    case GL_BOOL: return {0, kShaderParamBool, 1};
    case GL_BOOL_VEC2: return {0, kShaderParamBool, 2};
    case GL_BOOL_VEC3: return {0, kShaderParamBool, 3};
    case GL_BOOL_VEC4: return {0, kShaderParamBool, 4};
    case GL_FLOAT_MAT3: return {1, kShaderParamFloat, 3};
    case GL_FLOAT_MAT4: return {1, kShaderParamFloat, 4};
    case GL_SAMPLER_2D: return {2, 0, 2};
    case GL_SAMPLER_3D: return {2, 0, 3};
    case GL_SAMPLER_CUBE: return {2, 0, 4};
    case GL_SAMPLER_2D_SHADOW: return {2, 0, 2};
    case GL_SAMPLER_CUBE_SHADOW: return {2, 0, 4};
    default: return {-1, 0, 0};
    }
}
} // namespace

void ReflectUniforms(unsigned program, ProgramParameters& table, UsedPropertyIds* properties, bool registerSamplers)
{
    const GLFunctions& gl = GetGL();
    const DeviceCapsGLES* gles = GetDeviceCapsGLES();
    const EntryPointsGLES* entryPoints = GetCurrentEntryPointsGLES();
    bool blocks = gles != nullptr && gles->uniformBuffers && entryPoints != nullptr;
    auto getUniformsiv = blocks ? entryPoints->Get<PFNGLGETACTIVEUNIFORMSIVPROC>(kEPGetActiveUniformsiv) : nullptr;
    size_t firstBuffer = table.GetConstantBuffers().size();
    if (blocks)
    {
        auto blockiv = entryPoints->Get<PFNGLGETACTIVEUNIFORMBLOCKIVPROC>(kEPGetActiveUniformBlockiv);
        auto blockName = entryPoints->Get<PFNGLGETACTIVEUNIFORMBLOCKNAMEPROC>(kEPGetActiveUniformBlockName);
        auto blockBinding = entryPoints->Get<PFNGLUNIFORMBLOCKBINDINGPROC>(kEPUniformBlockBinding);
        GLint count = 0;
        gl.glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &count);
        for (GLint i = 0; i < count && blockiv != nullptr && blockName != nullptr && blockBinding != nullptr; ++i)
        {
            char name[1024];
            GLsizei length = 0;
            blockName(program, GLuint(i), sizeof(name), &length, name);
            name[sizeof(name) - 1] = '\0';
            GLint size = 0;
            blockiv(program, GLuint(i), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
            blockBinding(program, GLuint(i), GLuint(i));
            table.AddConstantBuffer(Vitrail::FastPropertyName(name).index, size);
        }
    }

    GLint count = 0;
    gl.glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char glslName[1024];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.glGetActiveUniform(program, GLuint(i), sizeof(glslName), &length, &size, &type, glslName);
        glslName[sizeof(glslName) - 1] = '\0';
        length = GLsizei(strlen(glslName));
        if (strcmp(glslName, "_orvel_FogParams") == 0 || strcmp(glslName, "_orvel_FogColor") == 0)
            continue;
        const char* mapped = LookupBuiltinUniform(glslName);
        std::string name = mapped != nullptr ? mapped : glslName;
        if (name.compare(0, 3, "gl_") == 0)
            continue;
        GLint location = gl.glGetUniformLocation(program, glslName);
        int bufferIndex = -1;
        GLint arrayStride = 0;
        if (location == -1)
        {
            if (getUniformsiv == nullptr)
                continue;
            GLuint index = GLuint(i);
            GLint blockIndex = -1;
            getUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &location);
            getUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &blockIndex);
            getUniformsiv(program, 1, &index, GL_UNIFORM_ARRAY_STRIDE, &arrayStride);
            if (blockIndex < 0 || firstBuffer + size_t(blockIndex) >= table.GetConstantBuffers().size())
                continue;
            bufferIndex = int(firstBuffer) + blockIndex;
        }
        bool endsInZero = false;
        int elements = 1;
        if (IsArrayUniformName(glslName, length, size, endsInZero))
        {
            elements = size;
            if (elements > 99)
            {
                ErrorString("GLSL: array sizes larger than 99 not supported");
                elements = 99;
            }
            if (endsInZero && mapped == nullptr)
                name.erase(name.size() - 3);
        }
        UniformKind kind = ClassifyUniformType(type);
        if (kind.param < 0 || (kind.param == 2 && !registerSamplers))
            continue;
        std::string base = endsInZero ? std::string(glslName, size_t(length) - 3) : std::string(glslName);
        for (int element = 0; element < elements; ++element)
        {
            std::string paramName = name;
            GLint elementLocation = location;
            if (elements >= 2 || endsInZero)
                paramName = name + std::to_string(element);
            if (elements >= 2)
            {
                if (bufferIndex >= 0)
                    elementLocation = location + element * arrayStride;
                else
                    elementLocation =
                        gl.glGetUniformLocation(program, (base + "[" + std::to_string(element) + "]").c_str());
            }
            if (kind.param == 0)
                table.AddVector(elementLocation, kind.dataType, kind.size, paramName.c_str(), bufferIndex, properties);
            else if (kind.param == 1)
                table.AddMatrix(elementLocation, kind.dataType, paramName.c_str(), kind.size, kind.size, bufferIndex,
                                properties);
            else
            {
                int unit = int(table.GetTextureParams().size());
                gl.glUniform1i(elementLocation, unit);
                table.AddTexture(unit, unit, paramName.c_str(), kind.size, properties);
            }
        }
    }
}

void ReflectAndBind(unsigned program, ProgramParameters& table, UsedPropertyIds* properties)
{
    UseProgramOnCurrentState(program);
    size_t firstBuffer = table.GetConstantBuffers().size();
    ReflectUniforms(program, table, properties, true);
    DeviceStateGLES* state = GetCurrentDeviceStateGLES();
    if (state == nullptr || state->uniformBuffers == nullptr)
        return;
    std::vector<ConstantBuffer>& buffers = table.GetConstantBuffers();
    for (size_t i = firstBuffer; i < buffers.size(); ++i)
        state->uniformBuffers->Create(buffers[i].bindIndex, buffers[i].size);
}
