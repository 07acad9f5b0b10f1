#include "Runtime/GfxDevice/Metal/MetalFogRecords.h"

#include <cmath>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Image/HalfFloat.h"

void ComputeMetalFogParameters(const FogParams& fog, float out[4])
{
    out[0] = fog.density * 1.2011224f;
    out[1] = fog.density * 1.442695f;
    const float range = fog.end - fog.start;
    out[2] = std::fabs(range) > 0.0001f ? -1.0f / range : 0.0f;
    out[3] = std::fabs(range) > 0.0001f ? fog.end / range : 0.0f;
}

bool MetalFogRecords::Write(uint8_t* buffer, const float parameters[4], const float color[4])
{
    if (m_Written && std::memcmp(parameters, m_Parameters, sizeof(m_Parameters)) == 0 &&
        std::memcmp(color, m_Color, sizeof(m_Color)) == 0)
        return false;
    m_Written = true;
    std::memcpy(m_Parameters, parameters, sizeof(m_Parameters));
    std::memcpy(m_Color, color, sizeof(m_Color));
    m_Offset += kRecordBytes;
    if (m_Offset + kRecordBytes > m_BufferBytes)
        m_Offset = 0;
    if (buffer == nullptr)
        return true;
    std::memcpy(buffer + m_Offset, parameters, 16);
    for (int i = 0; i < 4; ++i)
    {
        const uint16_t half = FloatToHalfRounded(color[i]);
        std::memcpy(buffer + m_Offset + 16 + 2 * i, &half, 2);
    }
    return true;
}
