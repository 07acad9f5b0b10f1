// The render data of a draw: colours and sizes copied from the particles, then the look modules' share.
#include <algorithm>
#include <cstring>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Particles/Modules/LookModules.h"
#include "Runtime/Particles/ParticleSystem.h"

void ParticleSystem::ComputeRenderData(const ParticleBuffer& buffer, ParticleRenderData& renderData, size_t from,
                                       size_t to)
{
    to = std::min({to, renderData.count, buffer.GetParticleCount()});
    if (from >= to)
        return;
    for (size_t i = from; i < to; ++i)
    {
        renderData.colors[i] = buffer.color[i].GetUInt32();
        renderData.sizes[i] = buffer.size[i];
    }
    if (m_Color->enabled)
        m_Color->UpdateColors(buffer, renderData.colors, from, to);
    if (m_ColorBySpeed->enabled)
        m_ColorBySpeed->UpdateColors(buffer, renderData.colors, from, to);
    if (m_Size->enabled)
        m_Size->UpdateSizes(buffer, renderData.sizes, from, to);
    if (m_SizeBySpeed->enabled)
        m_SizeBySpeed->UpdateSizes(buffer, renderData.sizes, from, to);
    if (m_UV->enabled)
    {
        if (renderData.sheetIndices == nullptr)
        {
            renderData.sheetIndices =
                static_cast<float*>(ORVEL_MALLOC_NULL(kMemParticles, renderData.count * sizeof(float)));
            if (renderData.sheetIndices == nullptr)
                return;
            std::memset(renderData.sheetIndices, 0, from * sizeof(float));
        }
        m_UV->UpdateFrames(buffer, renderData.sheetIndices, from, to);
    }
    else if (renderData.sheetIndices != nullptr)
        std::memset(renderData.sheetIndices + from, 0, (to - from) * sizeof(float));
}
