#include "Runtime/GfxDevice/Metal/MetalImmediateVertices.h"

#include <cstdio>

#include "Runtime/Image/ColorConversion.h"
#include "Runtime/Utilities/Log.h"

void MetalImmediateVertices::Begin(int kind)
{
    m_Kind = kind;
    m_Vertices.clear();
}

void MetalImmediateVertices::SetNormal(float x, float y, float z)
{
    m_Current.normal[0] = x;
    m_Current.normal[1] = y;
    m_Current.normal[2] = z;
}

void MetalImmediateVertices::SetColor(float r, float g, float b, float a)
{
    const ColorRGBA32 packed = ColorRGBAfToColorRGBA32(ColorRGBAf(r, g, b, a));
    m_Current.color[0] = packed.r;
    m_Current.color[1] = packed.g;
    m_Current.color[2] = packed.b;
    m_Current.color[3] = packed.a;
}

void MetalImmediateVertices::SetTexCoordAll(float s, float t, float r)
{
    for (float* coord : m_Current.texCoords)
    {
        coord[0] = s;
        coord[1] = t;
        coord[2] = r;
    }
}

void MetalImmediateVertices::SetTexCoord(int unit, float s, float t, float r)
{
    if (unit < 0 || unit >= kTexCoordUnits)
    {
        char message[80];
        std::snprintf(message, sizeof(message), "Invalid unit for GL texcoord (got %i but only 0..%i valid)", unit,
                      kTexCoordUnits - 1);
        ErrorString(message);
        return;
    }
    m_Current.texCoords[unit][0] = s;
    m_Current.texCoords[unit][1] = t;
    m_Current.texCoords[unit][2] = r;
}

void MetalImmediateVertices::AddVertex(float x, float y, float z)
{
    const int count = GetCount();
    if (count >= kFlushThreshold && count % (m_Kind == 0 ? 3 : 4) == 0)
    {
        const int kind = m_Kind;
        End();
        Begin(kind);
    }
    m_Current.position[0] = x;
    m_Current.position[1] = y;
    m_Current.position[2] = z;
    m_Vertices.push_back(m_Current);
}

void MetalImmediateVertices::End()
{
    if (m_Vertices.empty())
        return;
    if (m_Draw != nullptr)
        m_Draw(m_Context, m_Kind, m_Vertices.data(), GetCount());
    m_Vertices.clear();
}
