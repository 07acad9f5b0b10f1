#include "Runtime/Rendering/BaseRenderer.h"

#include <algorithm>
#include <string>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Utilities/Hash.h"
#include "Runtime/Utilities/Log.h"

BaseRenderer::BaseRenderer(RendererKind kind)
    : m_LightmapTilingOffset(1, 1, 0, 0), m_RendererKind(kind), m_LightmapIndex(255), m_CastShadows(true),
      m_ReceiveShadows(true), m_Visible(false), m_TransformDirty(true), m_BoundsDirty(true), m_NeedsForward(false),
      m_CustomProperties(nullptr), m_CustomPropertiesHash(0), m_SortingKey(0)
{
    m_TransformInfo.worldMatrix.SetIdentity();
}

void BaseRenderer::SetLightmapIndex(int index)
{
    if (index == -1)
    {
        m_LightmapIndex = 255;
        return;
    }
    if (static_cast<unsigned>(index) > 255u)
    {
        ErrorString("Lightmap index must be less than 256");
        m_LightmapIndex = 255;
        return;
    }
    m_LightmapIndex = static_cast<uint8_t>(index);
}

const AABB& BaseRenderer::GetWorldAABB()
{
    if (m_TransformDirty || m_BoundsDirty)
    {
        UpdateTransformInfo();
        m_TransformDirty = false;
        m_BoundsDirty = false;
    }
    return m_TransformInfo.worldAABB;
}

void BaseRenderer::ComputeCustomPropertiesHash()
{
    if (m_CustomProperties == nullptr)
    {
        m_CustomPropertiesHash = 0;
        return;
    }
    const DynamicArray<uint32_t>& values = m_CustomProperties->GetValues();
    m_CustomPropertiesHash = MurmurHash2A(values.Data(), values.Size() * sizeof(uint32_t), 0x9747B28Cu);
}

namespace
{
// The (texel width, texel height, width, height) vector a block keeps beside a texture, or null.
const float* FindTexelSize(const RendererPropertyBlock& block, int textureName)
{
    Vitrail::FastPropertyName texture;
    texture.index = textureName;
    const char* textureText = texture.GetName();
    if (textureText == nullptr)
        return nullptr;
    const Vitrail::FastPropertyName texelSize((std::string(textureText) + "_TexelSize").c_str());
    const DynamicArray<uint32_t>& words = block.GetValues();
    for (const RendererPropertyRecord& record : block.GetProperties())
        if (record.name == texelSize.index && record.rows == 1 && record.columns == 4 && record.offset >= 0 &&
            size_t(record.offset) + 4 <= words.Size())
            return reinterpret_cast<const float*>(words.Data() + record.offset);
    return nullptr;
}
} // namespace

void BaseRenderer::ApplyCustomProperties(Orvel::Material& material, Shader* shader, int subShaderIndex) const
{
    if (m_CustomProperties == nullptr || shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return;
    const Vitrail::RuntimeShader& runtime = *shader->GetRuntimeShader();
    if (subShaderIndex < 0 || subShaderIndex >= runtime.GetSubShaderCount())
        return;
    const DynamicArray<int>& used = runtime.GetSubShader(subShaderIndex).GetPropertyList();
    const DynamicArray<uint32_t>& words = m_CustomProperties->GetValues();
    for (const RendererPropertyRecord& record : m_CustomProperties->GetProperties())
    {
        const size_t count = static_cast<size_t>(record.rows) * record.columns;
        if (record.offset < 0 || static_cast<size_t>(record.offset) + count > words.Size())
            continue;
        // A texture's word is its device id, never a float; its size comes from its "_TexelSize" vector. The
        // sub-shader's list names the properties its render state reads, not its textures.
        if (record.textureDimension != 0)
        {
            const float* size = FindTexelSize(*m_CustomProperties, record.name);
            material.SetTextureID(record.name, TextureID(words[size_t(record.offset)]), size != nullptr ? int(size[2]) : 0,
                                  size != nullptr ? int(size[3]) : 0);
            continue;
        }
        if (std::find(used.begin(), used.end(), record.name) == used.end())
            continue;
        const float* value = reinterpret_cast<const float*>(words.Data() + record.offset);
        if (record.rows == 1 && record.columns == 1)
            material.SetFloat(record.name, value[0]);
        else if (record.rows == 1 && record.columns == 4)
            material.SetColor(record.name, ColorRGBAf(value[0], value[1], value[2], value[3]));
        else if (record.rows == 4 && record.columns == 4)
            material.SetMatrix(record.name, value);
    }
}
