// The Metal device's textures: uploads, samplers, and the fragment textures its draws send to the encoder.
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/Utilities/Log.h"

void GfxDeviceMetal::UploadTexture2D(TextureID id, int dimension, const uint8_t* data, int dataSize, int width,
                                     int height, int format, int mipCount, uint32_t, int skipMips, int, int)
{
    if (dimension != 2)
    {
        LogErrorToConsole("Metal: texture %u: only 2D textures are uploaded on this device\n", id);
        return;
    }
    m_Textures->Upload2D(id, data, dataSize, width, height, format, mipCount, skipMips);
}

void GfxDeviceMetal::SetSamplerParams(TextureID id, int, int filter, int wrap, int, bool hasMipMaps, int)
{
    m_Textures->SetSampler(id, filter, wrap, hasMipMaps);
}

void GfxDeviceMetal::DeleteTexture(TextureID id)
{
    m_Textures->Delete(id);
    for (TextureID& bound : m_FragmentTextureIds)
        if (bound == id)
            bound = 0;
}

// Vertex programs sample nothing here: every stage's texture is a fragment texture.
void GfxDeviceMetal::BindTexture(int, int unit, int, TextureID id, int, float)
{
    if (unit >= 0 && unit < kFragmentTextureUnits)
        m_FragmentTextureIds[unit] = id;
}

void GfxDeviceMetal::SendFragmentTextures(metal::RenderCommandEncoder& encoder)
{
    for (int unit = 0; unit < kFragmentTextureUnits; ++unit)
    {
        const MetalTextures::Record* record = m_FragmentTextureIds[unit] != 0 ? m_Textures->Find(m_FragmentTextureIds[unit]) : nullptr;
        const std::shared_ptr<metal::Texture>& texture = record != nullptr ? record->texture : nullptr;
        if (texture.get() != m_SentTextures[unit] && texture)
        {
            encoder.SetFragmentTexture(texture, uint32_t(unit));
            m_SentTextures[unit] = texture.get();
        }
        const std::shared_ptr<metal::SamplerState>& sampler = record != nullptr ? record->sampler : nullptr;
        if (sampler.get() != m_SentSamplers[unit] && sampler)
        {
            encoder.SetFragmentSamplerState(sampler, uint32_t(unit));
            m_SentSamplers[unit] = sampler.get();
        }
    }
}
