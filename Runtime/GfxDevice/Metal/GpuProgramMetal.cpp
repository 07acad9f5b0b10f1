#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/Image/HalfFloat.h"
#include "Runtime/Utilities/Log.h"

namespace metalprogram
{
// A value parameter's bytes in the packed values: a vector of four floats, or a count and that many floats.
const uint8_t* NextValue(const ValueParameter& param, const uint8_t* at, const float*& floats, uint32_t& count)
{
    if (param.rows == 1 && param.arraySize < 2)
    {
        floats = reinterpret_cast<const float*>(at);
        count = 4;
        return at + 16;
    }
    std::memcpy(&count, at, sizeof(count));
    floats = reinterpret_cast<const float*>(at + 4);
    return at + 4 + size_t(count) * 4;
}

// The inputs of the translated texts, in the order the immediate vertex lays them out.
struct InputName
{
    const char* name;
    int channel;
    int target;
};
const InputName kInputNames[] = {
    {"_glesVertex", kShaderChannelVertex, 1},        {"_glesNormal", kShaderChannelNormal, 3},
    {"_glesColor", kShaderChannelColor, 2},          {"_glesMultiTexCoord0", kShaderChannelTexCoord0, 5},
    {"_glesMultiTexCoord1", kShaderChannelTexCoord1, 6}, {"_glesTANGENT", kShaderChannelTangent, 7},
};

// The bytes of a component of each data type: float, int, boolean, half, 16-bit int.
const int kComponentBytes[5] = {4, 4, 1, 2, 2};

// Writes count components at a byte offset of the region, converted by the data type; nothing when any of them
// would land outside it or the type is unknown.
void WriteConverted(int dataType, const float* floats, uint32_t count, uint8_t* region, int regionBytes, int offset)
{
    if (dataType < 0 || dataType > 4 || offset < 0 ||
        int64_t(offset) + int64_t(count) * kComponentBytes[dataType] > int64_t(regionBytes))
        return;
    uint8_t* out = region + offset;
    for (uint32_t i = 0; i < count; ++i)
    {
        const float value = floats[i];
        switch (dataType)
        {
        case 0: std::memcpy(out + i * 4, &value, 4); break;
        case 1:
        {
            const int32_t truncated = int32_t(value);
            std::memcpy(out + i * 4, &truncated, 4);
            break;
        }
        case 2: out[i] = value != 0.0f ? 1 : 0; break;
        case 3:
        {
            const uint16_t half = FloatToHalfRounded(value);
            std::memcpy(out + i * 2, &half, 2);
            break;
        }
        default:
        {
            const int16_t truncated = int16_t(int32_t(value));
            std::memcpy(out + i * 2, &truncated, 2);
            break;
        }
        }
    }
}

VertexChannelBinding ChannelsOfText(const char* text)
{
    VertexChannelBinding channels;
    for (const InputName& input : kInputNames)
        if (std::strstr(text, input.name) != nullptr)
            channels.Bind(input.channel, input.target);
    if (channels.targetMask == 0)
        channels.Bind(kShaderChannelVertex, 1);
    return channels;
}
} // namespace metalprogram

std::shared_ptr<metal::Library> CompileMetalLibrary(metal::Device& device, const std::string& text)
{
    metal::Error error;
    std::shared_ptr<metal::Library> library = device.NewLibraryWithSource(text, &error);
    if (!library || !error.localizedDescription.empty() || !error.localizedFailureReason.empty())
    {
        LogToConsole("%s\n%s\n\n", error.localizedDescription.empty() ? "<unknown>" : error.localizedDescription.c_str(),
                     error.localizedFailureReason.c_str());
        size_t at = 0;
        while (at < text.size())
        {
            const size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            LogToConsole("%s\n", line.c_str());
            if (end == std::string::npos)
                break;
            at = end + 1;
        }
    }
    return library;
}

namespace metalprogram
{
bool InsertBefore(std::string& text, const char* marker, const std::string& insertion)
{
    const size_t at = text.find(marker);
    if (at == std::string::npos)
        return false;
    text.insert(at, insertion);
    return true;
}

// Adds a member before the "};" that closes the named struct.
bool AddMember(std::string& text, const char* structOpening, const char* member)
{
    const size_t opening = text.find(structOpening);
    const size_t closing = opening == std::string::npos ? opening : text.find("};", opening);
    if (closing == std::string::npos)
        return false;
    text.insert(closing, member);
    return true;
}
} // namespace metalprogram

bool RewriteMetalVertexTextForFog(std::string& text, int fogMode)
{
    std::string edited = text;
    if (!metalprogram::InsertBefore(edited, "vertex xlatMtlShaderOutput", "struct metalFogStruct { float4 fogParams; };\n") ||
        !metalprogram::InsertBefore(edited, "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]",
                                    "constant metalFogStruct& _mtl_fog [[buffer(6)]], ") ||
        !metalprogram::AddMember(edited, "struct xlatMtlShaderOutput {", "  half fogVar;\n") ||
        edited.find("float4 gl_Position [[position]]") == std::string::npos)
        return false;
    const char* fog = fogMode == 1 ? "  _mtl_o.fogVar = saturate (_mtl_fog.fogParams.z * _mtl_o.gl_Position.z + _mtl_fog.fogParams.w);\n"
                      : fogMode == 2 ? "  float _patchFog = _mtl_fog.fogParams.y * _mtl_o.gl_Position.z;\n"
                                       "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n"
                      : fogMode == 3 ? "  float _patchFog = _mtl_fog.fogParams.x * _mtl_o.gl_Position.z;\n"
                                       "  _patchFog = _patchFog * _patchFog;\n"
                                       "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n"
                                     : "";
    if (!metalprogram::InsertBefore(edited, "return _mtl_o;", fog))
        return false;
    text = edited;
    return true;
}

bool RewriteMetalFragmentTextForFog(std::string& text)
{
    std::string edited = text;
    if (!metalprogram::InsertBefore(edited, "fragment xlatMtlShaderOutput", "struct metalFogStruct { half4 fogColor; };\n") ||
        !metalprogram::InsertBefore(edited, "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]",
                                    "constant metalFogStruct& _mtl_fog [[buffer(1)]], ") ||
        !metalprogram::AddMember(edited, "struct xlatMtlShaderInput {", "  half fogVar;\n") ||
        edited.find("half4 _glesFragData_0 [[color(0)]]") == std::string::npos ||
        !metalprogram::InsertBefore(edited, "return _mtl_o;",
                                    "  _mtl_o._glesFragData_0.rgb = mix (_mtl_fog.fogColor.rgb, _mtl_o._glesFragData_0.rgb, _mtl_i.fogVar);\n"))
        return false;
    text = edited;
    return true;
}

GpuProgramMetal::GpuProgramMetal(metal::Device& device, int stage) : m_Device(&device), m_Stage(stage)
{
    m_Type = stage;
    m_Word = 3;
}

GpuProgramMetal::GpuProgramMetal(metal::Device& device, const char* text, GpuProgramCreationRecord& record)
    : GpuProgramMetal(device, std::strncmp(text, "metal_vs", 8) == 0 ? 1 : 2)
{
    m_Source = text;
    // The program's text starts after its first line.
    const char* source = m_Source.size() > 9 ? m_Source.c_str() + 9 : "";
    if (m_Stage == 1)
        m_Channels = metalprogram::ChannelsOfText(source);
    const std::shared_ptr<metal::Library> library = CompileMetalLibrary(device, source);
    if (!library)
        record.AddError("Metal: the program's text does not compile");
    if (!library || !TakeEntry(library, "xlatMtlMain", 0))
        SetNotSupported();
}

GpuProgramMetal* GpuProgramMetal::CreateFromLibrary(metal::Device& device, int stage,
                                                    const std::shared_ptr<metal::Library>& library, const char* entry)
{
    if (!library)
        return nullptr;
    std::unique_ptr<GpuProgramMetal> program(new GpuProgramMetal(device, stage));
    return program->TakeEntry(library, entry, 0) ? program.release() : nullptr;
}

GpuProgramMetal* GpuProgramMetal::CreateFromText(metal::Device& device, int stage, const std::string& text,
                                                 const char* entry)
{
    return CreateFromLibrary(device, stage, CompileMetalLibrary(device, text), entry);
}

bool GpuProgramMetal::TakeEntry(const std::shared_ptr<metal::Library>& library, const char* entry, int fogMode)
{
    std::shared_ptr<metal::Function> function = library->NewFunctionWithName(entry);
    if (!function)
    {
        LogToConsole("Metal: Failed to get shader entry point '%s'\n", entry);
        return false;
    }
    m_Functions[fogMode] = std::move(function);
    return true;
}

const std::shared_ptr<metal::Function>& GpuProgramMetal::FunctionForFog(int fogMode)
{
    if (fogMode < 1 || fogMode >= kFogModes || !m_Functions[0] || m_Source.size() <= 9)
        return m_Functions[0];
    if (m_Functions[fogMode])
        return m_Functions[fogMode];
    if ((m_FailedVariants >> fogMode & 1u) != 0)
        return m_Functions[0];
    std::string text = m_Source;
    const bool rewritten = m_Stage == 1 ? RewriteMetalVertexTextForFog(text, fogMode) : RewriteMetalFragmentTextForFog(text);
    const std::shared_ptr<metal::Library> library = rewritten ? CompileMetalLibrary(*m_Device, text.substr(9)) : nullptr;
    if (!library || !TakeEntry(library, "xlatMtlMain", fogMode))
    {
        m_FailedVariants |= 1u << fogMode;
        return m_Functions[0];
    }
    return m_Functions[fogMode];
}

int GpuProgramMetal::ConstantBytes(ProgramParameters& table) const
{
    for (const ConstantBuffer& buffer : table.GetConstantBuffers())
        if (buffer.bindIndex == 0)
            return buffer.size;
    return 0;
}

const uint8_t* GpuProgramMetal::WriteConstants(ProgramParameters& table, const uint8_t* values, uint8_t* region,
                                               int regionBytes) const
{
    if (values == nullptr)
        return nullptr;
    const uint8_t* at = values;
    const float* floats = nullptr;
    uint32_t count = 0;
    for (const ValueParameter& param : table.GetValueParams())
        at = metalprogram::NextValue(param, at, floats, count);
    for (const ConstantBuffer& buffer : table.GetConstantBuffers())
        for (const ValueParameter& param : buffer.values)
        {
            at = metalprogram::NextValue(param, at, floats, count);
            if (buffer.bindIndex != 0 || region == nullptr)
                continue;
            const uint32_t wanted = param.rows == 1 && param.arraySize < 2 ? uint32_t(param.columns)
                                                                           : std::min<uint32_t>(count, uint32_t(std::max(param.arraySize, 1)) * param.rows * param.columns);
            metalprogram::WriteConverted(param.dataType, floats, std::min(wanted, count), region, regionBytes,
                                         param.location);
        }
    return at;
}

void GpuProgramMetal::WriteRendererProperties(ProgramParameters& table, const RendererPropertyRecord* records,
                                              size_t recordCount, const uint32_t* values, size_t valueCount,
                                              uint8_t* region, int regionBytes, RendererTextureBinder bind, void* context)
{
    const ConstantBuffer* constants = nullptr;
    for (const ConstantBuffer& buffer : table.GetConstantBuffers())
        if (buffer.bindIndex == 0)
            constants = &buffer;
    for (size_t r = 0; r < recordCount; ++r)
    {
        const RendererPropertyRecord& record = records[r];
        const uint64_t words = uint64_t(record.rows) * record.columns * uint64_t(std::max(record.arraySize, 1));
        if (record.offset < 0 || uint64_t(record.offset) + words > valueCount)
            continue;
        const uint32_t* at = values + record.offset;
        if (record.textureDimension != 0)
        {
            for (const TextureParameter& param : table.GetTextureParams())
                if (param.nameId == record.name && bind != nullptr)
                    bind(context, param, at[0]);
            continue;
        }
        if (constants == nullptr || region == nullptr)
            continue;
        for (const ValueParameter& param : constants->values)
        {
            if (param.nameId != record.name)
                continue;
            float floats[16] = {};
            uint32_t count = 0;
            int dataType = param.dataType;
            if (param.rows == 1)
            {
                // A vector: the record's first components, the missing ones 0, cut to the value's components.
                std::memcpy(floats, at, std::min<size_t>(record.columns, 4) * sizeof(float));
                count = std::min<uint32_t>(param.columns, 4);
            }
            else if (words >= 16)
            {
                // A matrix is halves in a half matrix, floats in any other.
                std::memcpy(floats, at, sizeof(floats));
                count = 16;
                dataType = dataType == 3 ? 3 : 0;
            }
            if (count != 0)
                metalprogram::WriteConverted(dataType, floats, count, region, regionBytes, param.location);
        }
    }
}
