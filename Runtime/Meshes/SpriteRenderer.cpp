#include "Runtime/Meshes/SpriteRenderer.h"

#include <cstring>
#include <unordered_set>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Image/ColorConversion.h"
#include "Runtime/Meshes/VertexTransforms.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Runtime/Shaders/SavedMaterialProperties.h"
#include "Runtime/Sprites/Sprite.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
PPtr<Orvel::Material> s_DefaultSpriteMaterial;
Vitrail::FastPropertyName s_MainTex;
Vitrail::FastPropertyName s_MainTexTexelSize;
// Sprites already reported for a mesh the device cannot copy, so a broken sprite logs once, not every frame.
std::unordered_set<int32_t> s_ReportedSprites;

constexpr uint32_t kSpriteVertexBytes = 20;
static_assert(sizeof(SpriteVertex) == kSpriteVertexBytes, "sprite vertices are copied as 20-byte records");
} // namespace

SpriteDrawCounts GetSpriteDrawCounts(const Sprite& sprite)
{
    const SpriteRenderData& data = sprite.GetRenderData();
    SpriteDrawCounts counts;
    const size_t vertexCount = data.vertices.size(), indexCount = data.indices.size();
    if (indexCount == 0)
        return counts;
    uint32_t largest = 0;
    for (UInt16 index : data.indices)
        largest = index > largest ? index : largest;
    if (largest >= vertexCount || indexCount % 3 != 0)
    {
        if (s_ReportedSprites.insert(sprite.GetInstanceID()).second)
            ErrorStringObject(Format("Sprite '%s' has %zu indices that are not whole triangles of its %zu vertices; "
                                     "it is not drawn.",
                                     sprite.GetName(), indexCount, vertexCount)
                                  .c_str(),
                              sprite.GetInstanceID());
        return counts;
    }
    counts.vertexCount = uint32_t(vertexCount);
    counts.indexCount = uint32_t(indexCount);
    return counts;
}

SpriteRenderer::SpriteRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(kRendererSprite, label, mode), m_Color{1.0f, 1.0f, 1.0f, 1.0f}
{
    SetCastShadows(false);
    SetReceiveShadows(false);
}

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::InitializeClass()
{
    s_MainTex.Init("_MainTex");
    s_MainTexTexelSize.Init("_MainTex_TexelSize");
}

void SpriteRenderer::CleanupClass()
{
    s_DefaultSpriteMaterial = PPtr<Orvel::Material>();
    s_ReportedSprites.clear();
}

void SpriteRenderer::LoadDefaultMaterial()
{
    Object* found = GetBuiltinResources().GetResource(Orvel::Material::kClassID, "Sprites-Default.mat");
    s_DefaultSpriteMaterial = PPtr<Orvel::Material>(static_cast<Orvel::Material*>(found));
}

PPtr<Orvel::Material> SpriteRenderer::GetDefaultMaterial() { return s_DefaultSpriteMaterial; }

void SpriteRenderer::Reset()
{
    Super::Reset();
    SetMaterialCount(1);
    SetMaterial(s_DefaultSpriteMaterial, 0);
}

void SpriteRenderer::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    BoundsChanged();
    UpdateMainTexture();
}

Sprite* SpriteRenderer::ResolveSprite() const { return m_Sprite.Get(); }

void SpriteRenderer::SetSprite(int32_t spriteID)
{
    if (m_Sprite.GetInstanceID() == spriteID)
        return;
    m_Sprite = PPtr<Sprite>(spriteID);
    BoundsChanged();
    UpdateMainTexture();
}

void SpriteRenderer::UpdateMainTexture()
{
    Sprite* sprite = ResolveSprite();
    if (sprite == nullptr)
        return;
    RendererPropertyBlock& block = GetPropertyBlock();
    const Texture2D* texture = sprite->GetRenderData().texture.Get();
    float texelSize[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    TextureID id{};
    if (texture != nullptr)
    {
        id = texture->GetTextureID();
        texelSize[0] = texture->GetTexelSizeX();
        texelSize[1] = texture->GetTexelSizeY();
        texelSize[2] = float(texture->GetDataWidth());
        texelSize[3] = float(texture->GetDataHeight());
    }
    block.SetTexture(s_MainTex.index, kTexDim2D, id);
    block.SetVector(s_MainTexTexelSize.index, texelSize);
    ComputeCustomPropertiesHash();
}

void SpriteRenderer::UpdateLocalAABB()
{
    const Sprite* sprite = ResolveSprite();
    m_TransformInfo.localAABB = sprite != nullptr ? sprite->GetBounds() : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

void SpriteRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    if (IsTransformDirty())
    {
        Orvel::Transform* transform = GetTransform();
        int kind = 0;
        if (transform != nullptr)
            kind = transform->CalculateLocalToWorld(info.worldMatrix);
        else
            info.worldMatrix.SetIdentity();
        // Sprites are drawn unscaled by the device: normals are always renormalised.
        info.transformType = (kind & ~3) | 2;
        info.invScale = 1.0f;
    }
    if (IsBoundsDirty())
        UpdateLocalAABB();
    info.worldAABB = TransformAABBCorners(info.localAABB, info.worldMatrix);
}

uint32_t SpriteRenderer::GetPackedColor() const
{
    ColorRGBAf color(m_Color.r, m_Color.g, m_Color.b, m_Color.a);
    if (IsLinearColorSpace())
        color = SRGBToLinear(color);
    return ColorRGBAfToColorRGBA32(color).GetUInt32();
}

void SpriteRenderer::Render(int /*subsetIndex*/, const VertexChannelBinding& channels)
{
    Sprite* sprite = ResolveSprite();
    if (sprite == nullptr || !IsGfxDeviceCreated())
        return;
    const SpriteDrawCounts counts = GetSpriteDrawCounts(*sprite);
    if (counts.indexCount == 0)
        return;
    const SpriteRenderData& data = sprite->GetRenderData();
    const uint32_t channelMask = GetSpriteChannelMask(channels.sourceMask);
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& buffer = device.GetSharedDynamicBuffer();
    void* vertexOut = nullptr;
    void* indexOut = nullptr;
    if (!buffer.ReserveChunk(channelMask, counts.vertexCount, counts.indexCount, kPrimitiveTriangles, &vertexOut,
                             &indexOut) ||
        vertexOut == nullptr || indexOut == nullptr)
        return;
    Matrix4x4f identity;
    identity.SetIdentity();
    TransformSpriteVertices(static_cast<uint8_t*>(vertexOut), identity.GetPtr(),
                            size_t(counts.vertexCount) * kSpriteVertexBytes,
                            reinterpret_cast<const uint8_t*>(data.vertices.data()), GetPackedColor(),
                            (channelMask & (1u << kShaderChannelNormal)) != 0,
                            (channelMask & (1u << kShaderChannelTangent)) != 0);
    std::memcpy(indexOut, data.indices.data(), size_t(counts.indexCount) * sizeof(UInt16));
    buffer.CommitChunk(counts.vertexCount, counts.indexCount);
    if (const RendererPropertyBlock* block = GetCustomProperties())
        device.SetPerRendererProperties(block->GetView());
    buffer.DrawCommittedChunk(channels);
}

template <class TransferFunction>
void SpriteRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Sprite, "m_Sprite");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Align();
}

IMPLEMENT_OBJECT_CLASS(SpriteRenderer)
IMPLEMENT_OBJECT_SERIALIZE(SpriteRenderer)
