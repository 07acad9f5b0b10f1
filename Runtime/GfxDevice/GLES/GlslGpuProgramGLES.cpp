#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"

#include <cmath>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/CurrentShaderName.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/EntryPointsGLES.h"
#include "Runtime/GfxDevice/GLES/GlslShaderUtilsGLES.h"
#include "Runtime/GfxDevice/GLES/ProgramBinaryCacheGLES.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Utilities/GLSLUtilities.h"
#include "Runtime/Utilities/Log.h"

namespace
{
UniformValueCache* g_CurrentUniformCache = nullptr;

// Every program object alive, so a lost context can reach their names.
std::unordered_set<GlslGpuProgramGLES*>& LivePrograms()
{
    static std::unordered_set<GlslGpuProgramGLES*> programs;
    return programs;
}

bool BinaryCacheEnabled()
{
    const DeviceCapsGLES* gles = GetDeviceCapsGLES();
    return gles != nullptr && gles->programBinaryCache && !GetProgramBinaryCacheFolder().empty();
}

bool IsLinked(unsigned program)
{
    GLint status = 0;
    GetGL().glGetProgramiv(program, GL_LINK_STATUS, &status);
    return status != 0;
}

} // namespace

UniformValueCache* GetCurrentUniformCacheGLES() { return g_CurrentUniformCache; }

void SetPropertyVectorGLES(int location, int components, bool integer, const float* values)
{
    static UniformValueCache uncached;
    UniformValueCache& cache = g_CurrentUniformCache != nullptr ? *g_CurrentUniformCache : uncached;
    switch (components)
    {
    case 1: SetUniform1(cache, integer, location, values); break;
    case 2: SetUniform2(cache, integer, location, values); break;
    case 3: SetUniform3(cache, integer, location, values); break;
    default: SetUniform4(cache, integer, location, values); break;
    }
}

void SetPropertyMatrixGLES(int location, const float matrix[16])
{
    GetGL().glUniformMatrix4fv(location, 1, GL_FALSE, matrix);
}

void ComputeFogParams(int fogMode, float density, float start, float end, float out[4])
{
    out[0] = density * 1.2011224f;
    out[1] = density * 1.442695f;
    out[2] = out[3] = 0.0f;
    if (fogMode == 1)
    {
        float range = end - start;
        float c = std::fabs(range) > 0.0001f ? 1.0f / range : 0.0f;
        out[2] = -c;
        out[3] = end * c;
    }
}

GlslGpuProgramGLES::GlslGpuProgramGLES(const char* text, GpuProgramCreationRecord& record)
{
    LivePrograms().insert(this);
    m_Type = kGlslProgramTypeGLES;
    if (text == nullptr || text[0] == '\0')
        return;
    m_NotSupported = true;
    if (!record.channels)
        record.channels = std::make_unique<VertexChannelBinding>();
    if (!CreateFromText(text, *record.channels))
    {
        LogToConsole("Warning: Creation of shader '%s' failed.\n", CurrentShaderName().c_str());
        return;
    }
    record.parameters = std::make_unique<ProgramParameters>();
    ReflectAndBind(m_Variants[0].program, *record.parameters, nullptr);
    record.parameters->Finalize();
    SizeUniformCache(m_Variants[0].cache, *record.parameters, -1, -1);
    if (int(record.parameters->GetTextureParams().size()) > GetDeviceCapabilities().maxTexImageUnits)
    {
        LogToConsole("Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.\n",
                     CurrentShaderName().c_str());
        return;
    }
    m_NotSupported = false;
}

void GlslGpuProgramGLES::ForgetAllNames()
{
    for (GlslGpuProgramGLES* program : LivePrograms())
        for (Variant& variant : program->m_Variants)
            variant.program = variant.vertexShader = variant.fragmentShader = 0;
}

GlslGpuProgramGLES::~GlslGpuProgramGLES()
{
    LivePrograms().erase(this);
    const GLFunctions& gl = GetGL();
    DeviceStateGLES* state = GetCurrentDeviceStateGLES();
    for (Variant& variant : m_Variants)
    {
        if (g_CurrentUniformCache == &variant.cache)
            g_CurrentUniformCache = nullptr;
        if (variant.vertexShader != 0)
            gl.glDeleteShader(variant.vertexShader);
        if (variant.fragmentShader != 0)
            gl.glDeleteShader(variant.fragmentShader);
        if (variant.program != 0)
        {
            gl.glDeleteProgram(variant.program);
            if (state != nullptr && state->currentProgram == int(variant.program))
                state->currentProgram = -1;
        }
    }
}

bool GlslGpuProgramGLES::CreateFromText(const std::string& text, VertexChannelBinding& channels)
{
    m_Variants[0].program = GetGL().glCreateProgram();
    std::string rest = text;
    std::string vertex = ExtractSection("VERTEX", text, &rest);
    std::string copy = rest;
    std::string fragment = ExtractSection("FRAGMENT", copy, &rest);
    vertex = rest + vertex;
    fragment = rest + fragment;
    if (!CompileProgramVariant(0, vertex, fragment, channels))
    {
        DumpShaderLog(m_Variants[0].program, kShaderLogProgram, nullptr);
        return false;
    }
    m_VertexText = vertex;
    m_FragmentText = fragment;
    return true;
}

// A stored binary is taken only when it links here and keeps the attribute locations bound before it: one
// linked under other bindings would read its vertex inputs from the wrong arrays and draw nothing.
bool GlslGpuProgramGLES::LinkFromBinaryCache(int v, const std::string& path, const AttributeBindings& bindings)
{
    uint32_t format = 0;
    std::vector<uint8_t> binary;
    if (!ReadProgramBinaryFile(path, format, binary))
        return false;
    Variant& variant = m_Variants[v];
    auto programBinary = GetCurrentEntryPointsGLES()->Get<PFNGLPROGRAMBINARYPROC>(kEPProgramBinary);
    programBinary(variant.program, format, binary.data(), GLsizei(binary.size()));
    std::string refusal;
    if (!IsLinked(variant.program))
        refusal = "it does not link";
    else if (std::string moved = FindMovedAttribute(variant.program, bindings); !moved.empty())
        refusal = "attribute " + moved;
    if (refusal.empty())
        return true;
    LogToConsole("Warning: program binary cache file %s of shader '%s' refused (%s), compiling instead.\n",
                 path.c_str(), CurrentShaderName().c_str(), refusal.c_str());
    // A loaded binary brings its own bindings into the program object, so the compile starts on a fresh one.
    const GLFunctions& gl = GetGL();
    gl.glDeleteProgram(variant.program);
    variant.program = gl.glCreateProgram();
    for (const AttributeBinding& binding : bindings)
        gl.glBindAttribLocation(variant.program, GLuint(binding.location), binding.name.c_str());
    return false;
}

void GlslGpuProgramGLES::StoreBinary(int v, const std::string& path)
{
    const GLFunctions& gl = GetGL();
    unsigned program = m_Variants[v].program;
    GLint length = 0;
    gl.glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
    if (length <= 0 || length > kProgramBinaryFileCap)
        return;
    std::vector<uint8_t> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    auto getBinary = GetCurrentEntryPointsGLES()->Get<PFNGLGETPROGRAMBINARYPROC>(kEPGetProgramBinary);
    getBinary(program, length, &written, &format, binary.data());
    if (written <= 0 || written > length)
        return;
    WriteProgramBinaryFile(path, uint32_t(format), binary.data(), size_t(written));
}

bool GlslGpuProgramGLES::CompileProgramVariant(int v, const std::string& vertexText, const std::string& fragmentText,
                                               VertexChannelBinding& channels)
{
    const GLFunctions& gl = GetGL();
    Variant& variant = m_Variants[v];
    m_FromBinary[v] = false;
    AttributeBindings bindings;
    if (v > 0)
        CopyAttributeBindings(variant.program, m_Variants[0].program, &bindings);
    else if (!BindStandardAttributes(vertexText, channels, variant.program, &bindings))
        return false;
    std::string cachePath;
    if (BinaryCacheEnabled())
    {
        const DeviceCapabilities& caps = GetDeviceCapabilities();
        cachePath = GetProgramBinaryCacheFolder() +
                    MakeProgramBinaryFileName(vertexText, fragmentText, v, DescribeAttributeBindings(bindings),
                                              caps.rendererString, caps.driverVersionString);
        if (LinkFromBinaryCache(v, cachePath, bindings))
        {
            m_FromBinary[v] = true;
            return true;
        }
    }

    const DeviceCapsGLES* gles = GetDeviceCapsGLES();
    if (gles != nullptr && gles->maxVertexTextureUnits == 0 &&
        (vertexText.find("texture2D") != std::string::npos || vertexText.find("tex2D") != std::string::npos))
    {
        ErrorString(("GLES20: " + CurrentShaderName() + ":\n").c_str());
        ErrorString("GLES20: vprog textures are used, but not supported.\n");
        return false;
    }

    variant.vertexShader = gl.glCreateShader(GL_VERTEX_SHADER);
    if (!CompileShaderWithLog(variant.vertexShader, kShaderLogVertex, vertexText))
        return false;

    variant.fragmentShader = gl.glCreateShader(GL_FRAGMENT_SHADER);
    bool highp = gles != nullptr && gles->highpFragmentPrecision;
    if (!CompileShaderWithLog(variant.fragmentShader, kShaderLogFragment, AddDefaultPrecision(fragmentText, highp)))
        return false;

    gl.glAttachShader(variant.program, variant.vertexShader);
    gl.glAttachShader(variant.program, variant.fragmentShader);
    gl.glLinkProgram(variant.program);
    if (!IsLinked(variant.program))
    {
        DumpShaderLog(variant.program, kShaderLogProgram, nullptr);
        return false;
    }
    if (!cachePath.empty())
        StoreBinary(v, cachePath);
    return true;
}

int GlslGpuProgramGLES::BuildFogVariant(int fogMode, ProgramParameters& table, VertexChannelBinding& channels)
{
    if (fogMode <= 0 || fogMode >= kFogVariantCount)
        return 0;
    Variant& variant = m_Variants[fogMode];
    if (variant.failed || m_FragmentText.empty())
        return 0;
    if (variant.program != 0)
        return fogMode;
    std::string vertex = m_VertexText, fragment = m_FragmentText;
    const DeviceCapsGLES* gles = GetDeviceCapsGLES();
    int maxVaryings = gles != nullptr ? gles->maxVaryingVectors : GetDeviceCapabilities().maxVaryingVectors;
    if (!PatchShaderFog(vertex, fragment, fogMode, HasRoomForFogVaryings(vertex, maxVaryings)))
    {
        LogToConsole("failed to patch fog code into shader\n");
        variant.failed = true;
        return 0;
    }
    variant.program = GetGL().glCreateProgram();
    if (CompileProgramVariant(fogMode, vertex, fragment, channels))
    {
        const GLFunctions& gl = GetGL();
        ReflectAndBind(variant.program, table, nullptr);
        variant.fogParamsLocation = gl.glGetUniformLocation(variant.program, "_orvel_FogParams");
        variant.fogColorLocation = gl.glGetUniformLocation(variant.program, "_orvel_FogColor");
        table.Finalize();
        SizeUniformCache(variant.cache, table, variant.fogParamsLocation, variant.fogColorLocation);
        return fogMode;
    }
    const GLFunctions& gl = GetGL();
    if (variant.vertexShader != 0)
        gl.glDeleteShader(variant.vertexShader);
    if (variant.fragmentShader != 0)
        gl.glDeleteShader(variant.fragmentShader);
    gl.glDeleteProgram(variant.program);
    variant.vertexShader = variant.fragmentShader = variant.program = 0;
    variant.failed = true;
    return 0;
}

int GlslGpuProgramGLES::ApplyGpuProgram(ProgramParameters& table, const uint8_t* packed, size_t packedSize)
{
    if (m_Variants[0].program == 0)
        return 0;
    DeviceStateGLES* state = GetCurrentDeviceStateGLES();
    int v = state != nullptr ? state->fog.mode : 0;
    if (v < 0 || v >= kFogVariantCount || m_Variants[v].program == 0)
        v = 0;
    Variant& variant = m_Variants[v];
    UseProgramOnCurrentState(variant.program);
    g_CurrentUniformCache = &variant.cache;
    const uint8_t* end = packed != nullptr ? packed + packedSize : nullptr;
    const uint8_t* at = ApplyValueParameters(variant.cache, table, nullptr, packed, end);
    for (const TextureParameter& texture : table.GetTextureParams())
    {
        if (at == nullptr || end - at < 88)
            break;
        if (state != nullptr && state->applyTexture != nullptr)
            state->applyTexture(*state, texture.unit, texture.dimension, at);
        at += 88;
    }
    if (v > 0 && state != nullptr)
    {
        if (variant.fogColorLocation >= 0)
            SetUniform4(variant.cache, false, variant.fogColorLocation, state->fog.color);
        if (variant.fogParamsLocation >= 0)
        {
            float params[4];
            ComputeFogParams(state->fog.mode, state->fog.density, state->fog.start, state->fog.end, params);
            SetUniform4(variant.cache, false, variant.fogParamsLocation, params);
        }
    }
    return v;
}
