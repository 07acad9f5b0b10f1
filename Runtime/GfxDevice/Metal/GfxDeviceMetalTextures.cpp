// The Metal device's textures: uploads, samplers, textures entered under ids, and the fragment textures its
// draws send to the encoder.
#include <algorithm>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/TextureUploadDescription.h"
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

void GfxDeviceMetal::UploadTextureRect(TextureID id, const uint8_t* data, int dataSize, int, int x, int y, int width,
                                       int height, int format, int)
{
    m_Textures->UploadRect(id, data, dataSize, x, y, width, height, format);
}

void GfxDeviceMetal::SetSamplerParams(TextureID id, int, int filter, int wrap, int anisoLevel, bool hasMipMaps, int)
{
    m_Textures->SetSampler(id, filter, wrap, anisoLevel, hasMipMaps);
}

void GfxDeviceMetal::SetMetalTextureRecord(TextureID id, std::shared_ptr<metal::Texture> texture)
{
    m_Textures->SetTexture(id, std::move(texture));
}

void GfxDeviceMetal::ForgetNativeTextureForId(TextureID id)
{
    m_Textures->Forget(id);
    // A draw after this must not sample the released texture through an earlier binding.
    for (TextureID (&stage)[kBoundTextureUnits] : m_BoundTextureIds)
        for (int unit = 0; unit < kBoundTextureUnits; ++unit)
            if (stage[unit] == id)
            {
                stage[unit] = kNoTexture;
                if (&stage == &m_BoundTextureIds[2] && unit < kFragmentTextureUnits)
                {
                    m_FragmentTextures[unit].reset();
                    m_FragmentSamplers[unit].reset();
                }
            }
    // Nor through the pass's bindings put back after a renderer's draw.
    for (int unit = 0; unit < kBoundTextureUnits; ++unit)
    {
        if (m_PassTextureIds[0][unit] == id)
            m_PassTextureIds[0][unit] = kNoTexture;
        if (m_PassTextureIds[1][unit] != id)
            continue;
        m_PassTextureIds[1][unit] = kNoTexture;
        if (unit < kFragmentTextureUnits)
        {
            m_PassTextures[unit].reset();
            m_PassSamplers[unit].reset();
        }
    }
}

void GfxDeviceMetal::DeleteTexture(TextureID id) { ForgetNativeTextureForId(id); }

TextureID GfxDeviceMetal::PrepareTextureId(TextureID id, const TextureUploadDescription* description)
{
    if (id == 0 || id == kNoTexture)
        return id;
    const uint64_t handle = description != nullptr ? description->nativeTexture : 0;
    m_Textures->Prepare(id, handle != 0 ? metal::Texture::FromHandle(uintptr_t(handle)) : nullptr);
    return id;
}

int GfxDeviceMetal::SetNativeTextureForId(TextureID id, void* texture)
{
    if (id == 0 || id == kNoTexture)
        return 0;
    std::shared_ptr<metal::Texture> retained = metal::Texture::FromHandle(reinterpret_cast<uintptr_t>(texture));
    if (!retained)
        return 0;
    SetMetalTextureRecord(id, std::move(retained));
    return 1;
}

void GfxDeviceMetal::RegisterNativeTexture(TextureID id, uint64_t handle)
{
    if (id == 0 || id == kNoTexture)
        return;
    if (handle == 0)
        ForgetNativeTextureForId(id);
    else
        SetNativeTextureForId(id, reinterpret_cast<void*>(uintptr_t(handle)));
}

void GfxDeviceMetal::CreatePlaceholderTexture(TextureID id)
{
    if (id == 0 || id == kNoTexture)
        return;
    if (!m_Placeholder)
    {
        m_Placeholder = m_Device->NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 4, 4, false));
        if (!m_Placeholder)
            return;
        // Opaque black: what shows before the first frame is defined.
        uint8_t black[4 * 4 * 4] = {};
        for (int pixel = 0; pixel < 16; ++pixel)
            black[pixel * 4 + 3] = 255;
        m_Placeholder->ReplaceRegion(metal::Region{0, 0, 4, 4}, 0, black, 16);
        m_Placeholder->SetLabel("VideoPlaceholder");
    }
    SetMetalTextureRecord(id, m_Placeholder);
    m_Textures->SetSampler(id, 1, 1, 1, false);
}

void* GfxDeviceMetal::GetNativeTexture(TextureID id)
{
    const MetalTextures::Record* record = m_Textures->Find(id);
    return record != nullptr ? record->texture.get() : nullptr;
}

void GfxDeviceMetal::SetTextureDebugName(TextureID id, const char* name)
{
    const MetalTextures::Record* record = m_Textures->Find(id);
    if (record != nullptr && record->texture && name != nullptr)
        record->texture->SetLabel(name);
}

// Only fragment textures exist in the layer: other stages bind nothing.
void GfxDeviceMetal::BindTexture(int stage, int unit, int, TextureID id, int, float)
{
    if (stage < 0 || stage >= 6 || unit < 0 || unit >= kBoundTextureUnits || m_BoundTextureIds[stage][unit] == id)
        return;
    const MetalTextures::Record* record = m_Textures->Find(id);
    if (record == nullptr)
        return;
    if (stage == 2 && unit < kFragmentTextureUnits)
    {
        m_FragmentTextures[unit] = record->texture;
        m_FragmentSamplers[unit] = m_Textures->SamplerFor(*record);
    }
    m_BoundTextureIds[stage][unit] = id;
}

void GfxDeviceMetal::SavePassTextures()
{
    for (int stage = 1; stage <= 2; ++stage)
        std::copy(std::begin(m_BoundTextureIds[stage]), std::end(m_BoundTextureIds[stage]), std::begin(m_PassTextureIds[stage - 1]));
    std::copy(std::begin(m_FragmentTextures), std::end(m_FragmentTextures), std::begin(m_PassTextures));
    std::copy(std::begin(m_FragmentSamplers), std::end(m_FragmentSamplers), std::begin(m_PassSamplers));
}

void GfxDeviceMetal::RestorePassTextures()
{
    for (int stage = 1; stage <= 2; ++stage)
        std::copy(std::begin(m_PassTextureIds[stage - 1]), std::end(m_PassTextureIds[stage - 1]), std::begin(m_BoundTextureIds[stage]));
    std::copy(std::begin(m_PassTextures), std::end(m_PassTextures), std::begin(m_FragmentTextures));
    std::copy(std::begin(m_PassSamplers), std::end(m_PassSamplers), std::begin(m_FragmentSamplers));
    for (std::shared_ptr<metal::Texture>& texture : m_PassTextures)
        texture.reset();
    for (std::shared_ptr<metal::SamplerState>& sampler : m_PassSamplers)
        sampler.reset();
}

void GfxDeviceMetal::SendFragmentTextures(metal::RenderCommandEncoder& encoder)
{
    for (int unit = 0; unit < kFragmentTextureUnits; ++unit)
    {
        const std::shared_ptr<metal::Texture>& texture = m_FragmentTextures[unit];
        if (texture && texture.get() != m_SentTextures[unit])
        {
            encoder.SetFragmentTexture(texture, uint32_t(unit));
            m_SentTextures[unit] = texture.get();
        }
        const std::shared_ptr<metal::SamplerState>& sampler = m_FragmentSamplers[unit];
        if (sampler && sampler.get() != m_SentSamplers[unit])
        {
            encoder.SetFragmentSamplerState(sampler, uint32_t(unit));
            m_SentSamplers[unit] = sampler.get();
        }
    }
}

void GfxDeviceMetal::UploadTextureCube(TextureID id, const uint8_t* data, int dataSize, int faceDataSize, int size,
                                       int format, int mipCount, uint32_t, int)
{
    m_Textures->UploadCube(id, data, dataSize, faceDataSize, size, format, mipCount);
}

void GfxDeviceMetal::UploadTexture3D(TextureID id, const uint8_t* data, int dataSize, int width, int height, int depth,
                                     int format, int mipCount, uint32_t)
{
    m_Textures->Upload3D(id, data, dataSize, width, height, depth, format, mipCount);
}
