#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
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

GpuProgramMetal::GpuProgramMetal(metal::Device& device, const char* text, GpuProgramCreationRecord& record)
{
    m_Stage = std::strncmp(text, "metal_vs", 8) == 0 ? 1 : 2;
    // The text starts after its first line.
    const char* source = std::strlen(text) > 9 ? text + 9 : "";
    if (m_Stage == 1)
        m_Channels = metalprogram::ChannelsOfText(source);
    metal::Error error;
    m_Library = device.NewLibraryWithSource(source, &error);
    if (!m_Library)
    {
        record.AddError(error.localizedDescription + ": " + error.localizedFailureReason);
        SetNotSupported();
        return;
    }
    m_Function = m_Library->NewFunctionWithName("xlatMtlMain");
    if (!m_Function)
    {
        LogToConsole("Metal: Failed to get shader entry point '%s'\n", "xlatMtlMain");
        SetNotSupported();
    }
}

const std::shared_ptr<metal::Function>& GpuProgramMetal::FunctionForFog(int) const { return m_Function; }

int GpuProgramMetal::ConstantBytes(ProgramParameters& table) const
{
    for (const ConstantBuffer& buffer : table.GetConstantBuffers())
        if (buffer.bindIndex == 0)
            return buffer.size;
    return 0;
}

void GpuProgramMetal::WriteConstants(ProgramParameters& table, const uint8_t* values, uint8_t* region,
                                     int regionBytes) const
{
    if (values == nullptr)
        return;
    const uint8_t* at = values;
    const float* floats = nullptr;
    uint32_t count = 0;
    for (const ValueParameter& param : table.GetValueParams())
        at = metalprogram::NextValue(param, at, floats, count);
    for (const ConstantBuffer& buffer : table.GetConstantBuffers())
        for (const ValueParameter& param : buffer.values)
        {
            at = metalprogram::NextValue(param, at, floats, count);
            if (buffer.bindIndex != 0 || region == nullptr || param.dataType != kShaderParamFloat)
                continue;
            // A value past the region the text declares is skipped.
            const uint32_t wanted = param.rows == 1 && param.arraySize < 2 ? uint32_t(param.columns)
                                                                           : std::min<uint32_t>(count, uint32_t(param.arraySize) * param.rows * param.columns);
            if (param.location < 0 || int64_t(param.location) + int64_t(wanted) * 4 > regionBytes)
                continue;
            std::memcpy(region + param.location, floats, size_t(wanted) * 4);
        }
}
