#include "Runtime/Physics/ClothRenderer.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"

using Orvel::InteractiveCloth;

namespace
{
constexpr int kClothChannels[] = {kShaderChannelVertex, kShaderChannelNormal, kShaderChannelColor,
                                  kShaderChannelTexCoord0, kShaderChannelTexCoord1, kShaderChannelTangent};
constexpr uint32_t kAlwaysAvailable = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) |
                                      (1u << kShaderChannelColor);
} // namespace

ClothRenderer::ClothRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(kRendererCloth, label, mode), m_VBO(nullptr), m_ChannelsInBuffer(0), m_MissingChannels(0),
      m_VertexCountInBuffer(0), m_IndexCountInBuffer(0), m_FillCount(0), m_Bounds(Vector3f::zero, Vector3f::zero),
      m_PauseWhenNotVisible(true), m_PausedByVisibility(false), m_BoundsDirty(true)
{
}

ClothRenderer::~ClothRenderer()
{
    if (m_VBO != nullptr && IsGfxDeviceCreated())
        GetGfxDevice().DeleteVertexBuffer(m_VBO);
}

void ClothRenderer::Reset()
{
    Super::Reset();
    m_PauseWhenNotVisible = true;
}

void ClothRenderer::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    CreateBuffer();
}

void ClothRenderer::CreateBuffer()
{
    if (m_VBO == nullptr && IsGfxDeviceCreated())
    {
        m_VBO = GetGfxDevice().NewVertexBuffer();
        if (m_VBO != nullptr)
        {
            m_VBO->SetStreamMode(0, VBO::kStreamModeDynamic);
            m_VBO->SetIndicesDynamic(true);
        }
    }
    m_ChannelsInBuffer = m_MissingChannels = 0;
}

void ClothRenderer::ReleaseAllDeviceBuffers()
{
    if (!IsGfxDeviceCreated())
        return;
    std::vector<Object*> renderers;
    Object::ListObjectsOfClass(kClassID, &renderers, false);
    for (Object* object : renderers)
    {
        ClothRenderer* renderer = static_cast<ClothRenderer*>(object);
        if (renderer->m_VBO != nullptr)
            GetGfxDevice().DeleteVertexBuffer(renderer->m_VBO);
        renderer->m_VBO = nullptr;
        renderer->m_ChannelsInBuffer = 0;
    }
}

InteractiveCloth* ClothRenderer::GetCloth() const
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->QueryComponent<InteractiveCloth>() : nullptr;
}

// The renderer holds at most one pause on its cloth; without a cloth it takes none.
void ClothRenderer::BecameInvisible()
{
    Super::BecameInvisible();
    InteractiveCloth* cloth = GetCloth();
    if (!m_PauseWhenNotVisible || m_PausedByVisibility || cloth == nullptr)
        return;
    m_PausedByVisibility = true;
    cloth->SetSuspended(true);
}

void ClothRenderer::BecameVisible()
{
    Super::BecameVisible();
    if (!m_PausedByVisibility)
        return;
    m_PausedByVisibility = false;
    if (InteractiveCloth* cloth = GetCloth())
        cloth->SetSuspended(false);
}

void ClothRenderer::RefreshFromCloth(InteractiveCloth& cloth)
{
    cloth.UpdateRenderData();
    cloth.ClearNewData();
    const uint32_t count = cloth.GetRenderVertexCount();
    const Vector3f* positions = cloth.GetRenderPositions();
    if (count == 0)
        m_Bounds = AABB(Vector3f::zero, Vector3f::zero);
    else
    {
        m_Bounds = AABB(positions[0], Vector3f::zero);
        for (uint32_t i = 1; i < count; i++)
            m_Bounds.Encapsulate(positions[i]);
    }
    BoundsChanged();
    m_BoundsDirty = false;
}

void ClothRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix.SetIdentity();
    info.invScale = 1.0f;
    info.transformType = 0;
    InteractiveCloth* cloth = GetCloth();
    if (m_BoundsDirty && cloth != nullptr)
        RefreshFromCloth(*cloth);
    info.worldAABB = m_Bounds;
    Orvel::Transform* transform = GetTransform();
    if (transform == nullptr)
    {
        info.localAABB = m_Bounds;
        return;
    }
    Matrix4x4f worldToLocal;
    worldToLocal.SetTRInverse(transform->GetPosition(), transform->GetRotation());
    info.localAABB = TransformAABB(m_Bounds, worldToLocal);
}

void ClothRenderer::FillBuffer(InteractiveCloth& cloth, uint32_t requested)
{
    const uint32_t count = cloth.GetRenderVertexCount();
    uint32_t available = kAlwaysAvailable;
    if (cloth.GetUV0().size() >= count && !cloth.GetUV0().empty())
        available |= 1u << kShaderChannelTexCoord0;
    if (cloth.GetUV1().size() >= count && !cloth.GetUV1().empty())
        available |= 1u << kShaderChannelTexCoord1;
    if (cloth.GetTangents().size() >= count && !cloth.GetTangents().empty())
        available |= 1u << kShaderChannelTangent;
    const uint32_t used = requested & available;
    m_MissingChannels = requested & ~available;

    VertexBufferData data;
    uint32_t stride = 0;
    for (int channel : kClothChannels)
        if ((used & (1u << channel)) != 0)
        {
            data.channels[channel].stream = 0;
            data.channels[channel].offset = uint8_t(stride);
            data.channels[channel].format = uint8_t(DefaultChannelFormat(channel));
            data.channels[channel].dimension = uint8_t(DefaultChannelDimension(channel));
            stride += uint32_t(DefaultChannelByteSize(channel));
        }
    data.streams[0].channelMask = used;
    data.streams[0].stride = uint8_t(stride);
    m_Vertices.resize(size_t(count) * stride);
    const ColorRGBA32 white(255, 255, 255, 255);
    const std::vector<ColorRGBA32>& colors = cloth.GetColors();
    for (uint32_t v = 0; v < count; v++)
    {
        uint8_t* out = m_Vertices.data() + size_t(v) * stride;
        for (int channel : kClothChannels)
        {
            if ((used & (1u << channel)) == 0)
                continue;
            const void* from = nullptr;
            switch (channel)
            {
            case kShaderChannelVertex: from = &cloth.GetRenderPositions()[v]; break;
            case kShaderChannelNormal: from = &cloth.GetRenderNormals()[v]; break;
            case kShaderChannelColor: from = v < colors.size() ? &colors[v] : &white; break; // white when missing
            case kShaderChannelTexCoord0: from = &cloth.GetUV0()[v]; break;
            case kShaderChannelTexCoord1: from = &cloth.GetUV1()[v]; break;
            default: from = &cloth.GetTangents()[v]; break;
            }
            const size_t size = size_t(DefaultChannelByteSize(channel));
            std::memcpy(out, from, size);
            out += size;
        }
    }
    data.vertexCount = count;
    data.data = m_Vertices.data();
    data.dataSize = m_Vertices.size();
    m_VBO->SetVertexData(data);

    // Only whole triangles whose corners are in the buffer reach the device.
    const uint16_t* indices = cloth.GetRenderIndices();
    const uint32_t indexCount = cloth.GetRenderIndexCount() / 3 * 3;
    m_Indices.clear();
    for (uint32_t i = 0; i < indexCount; i += 3)
        if (indices[i] < count && indices[i + 1] < count && indices[i + 2] < count)
            m_Indices.insert(m_Indices.end(), indices + i, indices + i + 3);
    IndexBufferData indexData;
    indexData.indices = m_Indices.empty() ? nullptr : m_Indices.data();
    indexData.count = uint32_t(m_Indices.size());
    indexData.topologyMask = 1u << kPrimitiveTriangles;
    m_VBO->SetIndexData(indexData);
    m_ChannelsInBuffer = used;
    m_VertexCountInBuffer = count;
    m_IndexCountInBuffer = indexData.count;
    m_FillCount++;
}

void ClothRenderer::Render(int /*subsetIndex*/, const VertexChannelBinding& channels)
{
    InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr || (cloth->GetRenderVertexCount() == 0 && !cloth->HasNewData()))
        return;
    // A device made again after its buffers were given back gets a new one.
    if (m_VBO == nullptr)
        CreateBuffer();
    if (m_VBO == nullptr)
        return;
    const uint32_t requested = channels.sourceMask;
    if ((requested & ~m_ChannelsInBuffer) != 0 || cloth->HasNewData() || m_VBO->HasLostVertexBuffer())
    {
        if (cloth->HasNewData())
            RefreshFromCloth(*cloth);
        // A released cloth has nothing to draw; the buffer keeps what it had until there is.
        if (cloth->GetRenderVertexCount() == 0)
            return;
        FillBuffer(*cloth, requested);
    }
    if (m_IndexCountInBuffer == 0)
        return;
    if (const RendererPropertyBlock* block = GetCustomProperties())
        GetGfxDevice().SetPerRendererProperties(block->GetView());
    m_VBO->DrawRange(channels, 0, m_IndexCountInBuffer, kPrimitiveTriangles, 0, m_VertexCountInBuffer);
}

IMPLEMENT_OBJECT_CLASS(ClothRenderer)
IMPLEMENT_OBJECT_SERIALIZE(ClothRenderer)
