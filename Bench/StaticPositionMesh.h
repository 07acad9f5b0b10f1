#pragma once
// A static mesh of positions only (three floats a vertex) and 16-bit indices, made on a device: the geometry
// the draw-path benchmarks draw over and over.
#include <cstdint>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"

inline VBO* NewStaticPositionMesh(GfxDevice& device, const float (*positions)[3], uint32_t vertexCount,
                                  const uint16_t* indices, uint32_t indexCount)
{
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.streams[0] = {1u << kShaderChannelVertex, 0, 12};
    data.vertexCount = vertexCount;
    data.data = reinterpret_cast<const uint8_t*>(positions);
    data.dataSize = size_t(vertexCount) * 12;
    VBO* mesh = device.NewVertexBuffer();
    mesh->SetStreamMode(0, VBO::kStreamModeStatic);
    mesh->SetVertexData(data);
    mesh->SetIndexData({indices, indexCount});
    return mesh;
}
