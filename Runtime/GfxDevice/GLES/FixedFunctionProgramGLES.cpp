#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"

#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/GlslShaderUtilsGLES.h"
#include "Runtime/GfxDevice/GLES/UniformBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Memory/MemoryMacros.h"

namespace
{
const char* const kFixedAttributes[] = {"_glesVertex", "_glesColor", "_glesNormal", "_glesMultiTexCoord0",
                                        "_glesMultiTexCoord1", "_glesMultiTexCoord2", "_glesMultiTexCoord3",
                                        "_glesMultiTexCoord4", "_glesMultiTexCoord5", "_glesMultiTexCoord6",
                                        "_glesMultiTexCoord7"};

bool UniformBuffersOn()
{
    const DeviceCapsGLES* gles = GetDeviceCapsGLES();
    return gles != nullptr && gles->uniformBuffers;
}
} // namespace

FixedFunctionProgramGLES::FixedFunctionProgramGLES(unsigned vertexShader, unsigned fragmentShader)
{
    const GLFunctions& gl = GetGL();
    m_Program = gl.glCreateProgram();
    int maxAttribs = GetMaxVertexAttribsGLES();
    for (int location = 0; location < int(sizeof(kFixedAttributes) / sizeof(kFixedAttributes[0])); ++location)
        if (location < maxAttribs)
            gl.glBindAttribLocation(m_Program, GLuint(location), kFixedAttributes[location]);
    gl.glAttachShader(m_Program, vertexShader);
    gl.glAttachShader(m_Program, fragmentShader);
    gl.glLinkProgram(m_Program);
    GLint linked = 0;
    gl.glGetProgramiv(m_Program, GL_LINK_STATUS, &linked);
    if (linked == 0)
    {
        DumpShaderLog(m_Program, kShaderLogProgram, nullptr);
        gl.glDeleteProgram(m_Program);
        m_Program = 0;
        return;
    }
    UseProgramOnCurrentState(m_Program);
    ReflectUniforms(m_Program, m_Parameters, nullptr, false);
    for (int i = 0; i < 8; ++i)
    {
        std::string name = "u_sampler" + std::to_string(i);
        GLint location = gl.glGetUniformLocation(m_Program, name.c_str());
        if (location != -1)
            gl.glUniform1i(location, i);
    }
    DeviceStateGLES* state = GetCurrentDeviceStateGLES();
    if (state != nullptr && state->uniformBuffers != nullptr)
        for (const ConstantBuffer& buffer : m_Parameters.GetConstantBuffers())
            state->uniformBuffers->Create(buffer.bindIndex, buffer.size);
    m_Parameters.Finalize();
    SizeUniformCache(m_Cache, m_Parameters, -1, -1);
}

FixedFunctionProgramGLES::~FixedFunctionProgramGLES()
{
    if (m_Program == 0)
        return;
    GetGL().glDeleteProgram(m_Program);
    DeviceStateGLES* state = GetCurrentDeviceStateGLES();
    if (state != nullptr && state->currentProgram == int(m_Program))
        state->currentProgram = -1;
}

void FixedFunctionProgramGLES::Apply(const BuiltinShaderValues& builtins, UniformBufferPoolGLES30* pool)
{
    UseProgramOnCurrentState(m_Program);
    if (m_Program == 0)
        return;
    if (pool != nullptr && UniformBuffersOn())
    {
        pool->ResetBindings();
        const std::vector<ConstantBuffer>& buffers = m_Parameters.GetConstantBuffers();
        for (size_t i = 0; i < buffers.size(); ++i)
            pool->Find(buffers[i].bindIndex, int(i), buffers[i].size);
    }
    ApplyValueParameters(m_Cache, m_Parameters, &builtins, nullptr, nullptr);
}

void FixedFunctionProgramGLES::SetObjectMatrices(const float matrices[][16], UniformBufferPoolGLES30* pool)
{
    if (m_Program == 0)
        return;
    const GLFunctions& gl = GetGL();
    const BuiltinShaderParamIndices& indices = m_Parameters.GetBuiltinIndices();
    for (int i = 0; i < kShaderInstanceMatCount; ++i)
    {
        const BuiltinMatrixParamIndex& slot = indices.matrices[i];
        if (slot.location < 0)
            continue;
        const float* m = matrices[i];
        if (slot.bufferIndex < 0)
        {
            if (slot.rows == 3)
            {
                const float m3[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
                gl.glUniformMatrix3fv(slot.location, 1, GL_FALSE, m3);
            }
            else
                gl.glUniformMatrix4fv(slot.location, 1, GL_FALSE, m);
            continue;
        }
        if (pool == nullptr)
            continue;
        for (const ConstantBuffer& buffer : m_Parameters.GetConstantBuffers())
        {
            if (buffer.bindIndex != slot.bufferIndex)
                continue;
            int row = pool->Find(buffer.bindIndex, -1, buffer.size);
            if (row >= 0)
                pool->Write(row, size_t(slot.location), m, 64);
            break;
        }
    }
}

FixedFunctionCachesGLES::~FixedFunctionCachesGLES()
{
    for (auto& entry : m_Programs)
        ORVEL_DELETE(entry.second, kMemGfxDevice);
}

void FixedFunctionCachesGLES::Forget()
{
    for (auto& entry : m_Programs)
    {
        entry.second->ForgetProgramName();
        ORVEL_DELETE(entry.second, kMemGfxDevice);
    }
    m_LastProgram = nullptr;
    m_Programs.clear();
    m_VertexShaders.clear();
    m_FragmentShaders.clear();
}

void FixedFunctionCachesGLES::Clear()
{
    const GLFunctions& gl = GetGL();
    for (auto& entry : m_Programs)
        ORVEL_DELETE(entry.second, kMemGfxDevice);
    for (auto& entry : m_VertexShaders)
        gl.glDeleteShader(entry.second);
    for (auto& entry : m_FragmentShaders)
        gl.glDeleteShader(entry.second);
    m_LastProgram = nullptr;
    m_Programs.clear();
    m_VertexShaders.clear();
    m_FragmentShaders.clear();
}

FixedFunctionProgramGLES* FixedFunctionCachesGLES::GetProgram(const FixedFunctionKey& key)
{
    // The key has no padding: equal bytes are an equal key (the order reads fields only, so unequal bytes may
    // still name the same program: those go through the map).
    static_assert(std::has_unique_object_representations_v<FixedFunctionKey>, "the key's bytes are its fields");
    if (m_LastProgram != nullptr && memcmp(&key, &m_LastKey, sizeof(key)) == 0)
        return m_LastProgram;
    auto found = m_Programs.find(key);
    if (found != m_Programs.end())
    {
        m_LastKey = key;
        m_LastProgram = found->second;
        return found->second;
    }
    const GLFunctions& gl = GetGL();
    auto vertex = m_VertexShaders.find(key);
    if (vertex == m_VertexShaders.end())
    {
        unsigned shader = gl.glCreateShader(GL_VERTEX_SHADER);
        CompileShaderWithLog(shader, kShaderLogVertex, GenerateFixedFunctionVertexShader(key, m_LanguageVersion));
        vertex = m_VertexShaders.emplace(key, shader).first;
    }
    auto fragment = m_FragmentShaders.find(key);
    if (fragment == m_FragmentShaders.end())
    {
        unsigned shader = gl.glCreateShader(GL_FRAGMENT_SHADER);
        CompileShaderWithLog(shader, kShaderLogFragment, GenerateFixedFunctionFragmentShader(key, m_LanguageVersion));
        fragment = m_FragmentShaders.emplace(key, shader).first;
    }
    auto* program = ORVEL_NEW(FixedFunctionProgramGLES, kMemGfxDevice)(vertex->second, fragment->second);
    m_Programs.emplace(key, program);
    return program;
}

FixedFunctionCachesGLES& GetFixedFunctionCachesGLES20()
{
    static FixedFunctionCachesGLES caches(200);
    return caches;
}

FixedFunctionCachesGLES& GetFixedFunctionCachesGLES30()
{
    static FixedFunctionCachesGLES caches(300);
    return caches;
}

TextureCombinersGLES* MakeTextureStages(int count, const void* descriptions)
{
    if (count < 0 || count + 3 >= GetMaxVertexAttribsGLES())
        return nullptr;
    return ORVEL_NEW(TextureCombinersGLES, kMemGfxDevice){count, descriptions};
}

void DeleteTextureStages(TextureCombinersGLES* combiners) { ORVEL_DELETE(combiners, kMemGfxDevice); }
