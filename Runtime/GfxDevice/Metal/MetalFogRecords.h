#pragma once
// The fog buffer's records: each change of the fog values goes into the next 32-byte record (four parameter
// floats, then the colour as four halves), so draws already encoded keep reading the values they were given.
#include <cstdint>

struct FogParams;

// x = density / sqrt(ln 2), y = density / ln 2, z and w the linear ramp (both 0 when start and end meet).
void ComputeMetalFogParameters(const FogParams& fog, float out[4]);

class MetalFogRecords
{
public:
    static const int kRecordBytes = 32;

    explicit MetalFogRecords(int bufferBytes) : m_BufferBytes(bufferBytes) {}
    // Writes a record when the values differ from the last written ones; answers whether it wrote.
    bool Write(uint8_t* buffer, const float parameters[4], const float color[4]);
    // Where the current values are: the vertex stage reads the parameters here, the fragment stage the colour
    // 16 bytes on.
    int GetOffset() const { return m_Offset; }

private:
    int m_BufferBytes;
    int m_Offset = 0;
    bool m_Written = false;
    float m_Parameters[4] = {};
    float m_Color[4] = {};
};
