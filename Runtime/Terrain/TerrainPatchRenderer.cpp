#include "Runtime/Terrain/TerrainPatchRenderer.h"

#include <cmath>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"
#include "Runtime/Terrain/SplatMaterialSet.h"
#include "Runtime/Terrain/TerrainData.h"

namespace
{
// Neighbour slots, in the order the renderer keeps them.
enum Slot
{
    kSlotTop = 0,
    kSlotRight = 1,
    kSlotBottom = 2,
    kSlotLeft = 3
};

const int kChildOffsets[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
const int kNeighbourSteps[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

float DistanceSquaredToBounds(const Vector3f& p, const AABB& bounds)
{
    const Vector3f& c = bounds.GetCenter();
    const Vector3f& e = bounds.GetExtent();
    float sum = 0.0f;
    const float point[3] = {p.x, p.y, p.z}, centre[3] = {c.x, c.y, c.z}, extent[3] = {e.x, e.y, e.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        const float beyond = std::fabs(point[axis] - centre[axis]) - extent[axis];
        if (beyond > 0.0f)
            sum += beyond * beyond;
    }
    return sum;
}

AABB Moved(const AABB& bounds, const Vector3f& offset)
{
    return AABB(bounds.GetCenter() + offset, bounds.GetExtent());
}
} // namespace

TerrainPatchRenderer::TerrainPatchRenderer(int32_t terrainDataID, const Vector3f& position, int lightmapIndex)
    : m_LightmapIndex(lightmapIndex), m_Scale(1, 1, 1), m_Position(position), m_CameraPosition(0, 0, 0),
      m_TerrainData(terrainDataID)
{
    if (TerrainData* data = GetTerrainData())
    {
        m_Scale = data->GetHeightmap().GetScale();
        m_Levels = data->GetHeightmap().GetLevels();
    }
    m_SplatMaterials = std::make_unique<SplatMaterialSet>(terrainDataID);
    BuildQuadTree();
}

TerrainPatchRenderer::~TerrainPatchRenderer()
{
    m_SplatMaterials.reset();
    for (QuadTreeNode& node : m_Nodes)
        ReleaseNodeBuffer(node);
    DeleteFreeBuffers();
}

TerrainData* TerrainPatchRenderer::GetTerrainData() const { return PPtr<TerrainData>(m_TerrainData).Get(); }

int TerrainPatchRenderer::NodeIndex(int x, int z, int level) const
{
    int index = 0;
    for (int i = 0; i < level; ++i)
    {
        const int n = 1 << (m_Levels - i);
        index += n * n;
    }
    return index + x + z * (1 << (m_Levels - level));
}

void TerrainPatchRenderer::BuildQuadTree()
{
    TerrainData* data = GetTerrainData();
    const Heightmap* map = data != nullptr ? &data->GetHeightmap() : nullptr;
    if (map == nullptr || !map->IsValid())
    {
        // Nothing to draw: a rejected or missing heightmap has no patches.
        m_Nodes.clear();
        return;
    }
    m_Nodes.resize(size_t(NodeIndex(0, 0, m_Levels) + 1));
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int n = 1 << (m_Levels - level);
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
            {
                QuadTreeNode& node = m_Nodes[size_t(NodeIndex(x, z, level))];
                node.x = x;
                node.z = z;
                node.level = level;
                node.error = map->GetPatchError(x, z, level);
                node.worldBounds = Moved(map->GetPatchBounds(x, z, level), m_Position);
            }
    }
}

void TerrainPatchRenderer::SetNeighbors(TerrainPatchRenderer* left, TerrainPatchRenderer* top,
                                        TerrainPatchRenderer* right, TerrainPatchRenderer* bottom)
{
    m_Neighbours[kSlotLeft] = left;
    m_Neighbours[kSlotTop] = top;
    m_Neighbours[kSlotRight] = right;
    m_Neighbours[kSlotBottom] = bottom;
}

QuadTreeNode* TerrainPatchRenderer::LocalNode(int x, int z, int level)
{
    if (level < 0 || level > m_Levels || m_Nodes.empty())
        return nullptr;
    const int n = 1 << (m_Levels - level);
    if (x < 0 || z < 0 || x >= n || z >= n)
        return nullptr;
    return &m_Nodes[size_t(NodeIndex(x, z, level))];
}

QuadTreeNode* TerrainPatchRenderer::FindNode(int x, int z, int level, TerrainPatchRenderer** owner)
{
    if (owner != nullptr)
        *owner = nullptr;
    if (level < 0 || level > m_Levels)
        return nullptr;
    const int n = 1 << (m_Levels - level);
    TerrainPatchRenderer* target = this;
    if (x == -1)
    {
        target = m_Neighbours[kSlotLeft];
        x = n - 1;
    }
    else if (x == n)
    {
        target = m_Neighbours[kSlotRight];
        x = 0;
    }
    else if (z == n)
    {
        target = m_Neighbours[kSlotTop];
        z = 0;
    }
    else if (z == -1)
    {
        target = m_Neighbours[kSlotBottom];
        z = n - 1;
    }
    if (target == nullptr)
        return nullptr;
    // A neighbour with another patch count per side answers only inside its own range.
    QuadTreeNode* node = target->LocalNode(x, z, level);
    if (node != nullptr && owner != nullptr)
        *owner = target;
    return node;
}

void TerrainPatchRenderer::SelectLevels(Camera& camera, int maximumLOD, float pixelError, float basemapDistance)
{
    m_MaximumLevel = maximumLOD < 0 ? 0 : std::min(m_Levels, maximumLOD);
    const float theta = camera.GetFieldOfView() * 0.5f / 360.0f * 2.0f * 3.1415927f;
    const float nearPlane = camera.GetNear();
    const float height = camera.GetPixelRect().height;
    m_LODFactor = nearPlane / std::fabs(nearPlane * std::tan(theta)) / ((2.0f * pixelError) / height);
    m_CameraPosition = camera.GetPosition();
    m_BasemapDistanceSquared = basemapDistance * basemapDistance;
    if (QuadTreeNode* top = GetTopNode())
        SelectNode(*top);
}

bool TerrainPatchRenderer::IsNear(const QuadTreeNode& node) const
{
    return DistanceSquaredToBounds(m_CameraPosition, node.worldBounds) < m_BasemapDistanceSquared;
}

void TerrainPatchRenderer::SelectNode(QuadTreeNode& node)
{
    const float d2 = DistanceSquaredToBounds(m_CameraPosition, node.worldBounds);
    const float threshold = m_LODFactor * node.error;
    if (d2 > threshold * threshold || node.level == m_MaximumLevel || node.level == 0)
    {
        node.state = QuadTreeNode::kDrawn;
        node.flags = uint8_t((node.flags & ~QuadTreeNode::kNear) | (d2 < m_BasemapDistanceSquared ? QuadTreeNode::kNear : 0));
        HideSubtree(node);
        return;
    }
    node.state = QuadTreeNode::kSplit;
    for (const int* offset : kChildOffsets)
        if (QuadTreeNode* child = LocalNode(node.x * 2 + offset[0], node.z * 2 + offset[1], node.level - 1))
            SelectNode(*child);
}

void TerrainPatchRenderer::HideSubtree(QuadTreeNode& node)
{
    for (const int* offset : kChildOffsets)
        if (QuadTreeNode* child = LocalNode(node.x * 2 + offset[0], node.z * 2 + offset[1], node.level - 1))
            if (child->state != QuadTreeNode::kHidden)
            {
                child->state = QuadTreeNode::kHidden;
                HideSubtree(*child);
            }
}

void TerrainPatchRenderer::EnforceNeighbourLevels()
{
    if (QuadTreeNode* top = GetTopNode())
        EnforceFrom(*top);
}

void TerrainPatchRenderer::EnforceFrom(QuadTreeNode& node)
{
    if (node.state == QuadTreeNode::kHidden)
        return;
    if (node.state == QuadTreeNode::kSplit)
    {
        for (const int* offset : kChildOffsets)
            if (QuadTreeNode* child = LocalNode(node.x * 2 + offset[0], node.z * 2 + offset[1], node.level - 1))
                EnforceFrom(*child);
        return;
    }
    ApplyOneLevelRule(node);
}

void TerrainPatchRenderer::ApplyOneLevelRule(QuadTreeNode& node)
{
    for (const int* step : kNeighbourSteps)
    {
        TerrainPatchRenderer* owner = nullptr;
        QuadTreeNode* neighbour = FindNode(node.x + step[0], node.z + step[1], node.level, &owner);
        if (neighbour == nullptr || owner == nullptr || neighbour->state != QuadTreeNode::kHidden ||
            neighbour->level >= owner->m_Levels)
            continue;
        QuadTreeNode* parent = owner->LocalNode(neighbour->x / 2, neighbour->z / 2, neighbour->level + 1);
        if (parent != nullptr && parent->state == QuadTreeNode::kHidden)
            owner->ForceSplit(*parent);
    }
}

void TerrainPatchRenderer::ForceSplit(QuadTreeNode& node)
{
    QuadTreeNode* parent = LocalNode(node.x / 2, node.z / 2, node.level + 1);
    if (parent == nullptr)
        return;
    if (parent->state == QuadTreeNode::kHidden)
        ForceSplit(*parent);
    if (parent->state != QuadTreeNode::kDrawn)
        return;
    QuadTreeNode* children[4] = {};
    for (int i = 0; i < 4; ++i)
    {
        children[i] = LocalNode(parent->x * 2 + kChildOffsets[i][0], parent->z * 2 + kChildOffsets[i][1], node.level);
        if (children[i] == nullptr)
            continue;
        children[i]->state = QuadTreeNode::kDrawn;
        children[i]->flags =
            uint8_t((children[i]->flags & ~QuadTreeNode::kNear) | (IsNear(*children[i]) ? QuadTreeNode::kNear : 0));
        HideSubtree(*children[i]);
    }
    // The parent counts as split before the rule runs from its children, so they see the finer cut.
    parent->state = QuadTreeNode::kSplit;
    for (QuadTreeNode* child : children)
        if (child != nullptr)
            ApplyOneLevelRule(*child);
}

uint32_t TerrainPatchRenderer::ComputeEdgeMask(const QuadTreeNode& node)
{
    uint32_t mask = 0;
    for (int i = 0; i < 4; ++i)
    {
        QuadTreeNode* neighbour = FindNode(node.x + kNeighbourSteps[i][0], node.z + kNeighbourSteps[i][1], node.level, nullptr);
        if (neighbour == nullptr || neighbour->state != QuadTreeNode::kHidden)
            mask |= 1u << i;
    }
    return mask;
}

void TerrainPatchRenderer::Render(Camera* camera, int layer, bool castShadows, Orvel::Material* materialTemplate)
{
    m_Layer = layer;
    m_Camera = camera;
    m_CastShadows = castShadows;
    m_PassMaterials = m_SplatMaterials->GetPassMaterials(materialTemplate, m_PassCount);
    m_BaseMapMaterial = m_SplatMaterials->GetBaseMapMaterial(materialTemplate);
    if (QuadTreeNode* top = GetTopNode())
        RenderNode(*top);
}

void TerrainPatchRenderer::RenderNode(QuadTreeNode& node)
{
    if (node.state == QuadTreeNode::kDrawn)
    {
        const int32_t mask = int32_t(ComputeEdgeMask(node));
        if (node.previousState != QuadTreeNode::kDrawn)
        {
            ReleaseNodeBuffer(node);
            if (TerrainData* data = GetTerrainData())
                node.subMesh.localAABB = data->GetHeightmap().GetPatchBounds(node.x, node.z, node.level);
            node.flags = uint8_t(node.flags | QuadTreeNode::kUploadVertices | QuadTreeNode::kUploadIndices);
            node.edgeMask = mask;
        }
        else if (std::isinf(node.error))
        {
            node.flags |= QuadTreeNode::kUploadVertices;
            if (mask != node.edgeMask)
            {
                node.flags = uint8_t(node.flags | QuadTreeNode::kUploadVertices | QuadTreeNode::kUploadIndices);
                node.edgeMask = mask;
            }
        }
        else if (mask != node.edgeMask)
        {
            node.flags |= QuadTreeNode::kUploadIndices;
            node.edgeMask = mask;
        }
        SubmitNode(node);
        if (node.previousState == QuadTreeNode::kSplit)
            for (const int* offset : kChildOffsets)
                if (QuadTreeNode* child = LocalNode(node.x * 2 + offset[0], node.z * 2 + offset[1], node.level - 1))
                    ReleaseSubtree(*child);
    }
    else if (node.state == QuadTreeNode::kSplit)
    {
        if (node.previousState == QuadTreeNode::kDrawn)
            ReleaseNodeBuffer(node);
        for (const int* offset : kChildOffsets)
            if (QuadTreeNode* child = LocalNode(node.x * 2 + offset[0], node.z * 2 + offset[1], node.level - 1))
                RenderNode(*child);
    }
    else
    {
        if (node.previousState == QuadTreeNode::kDrawn)
            ReleaseNodeBuffer(node);
        else if (node.previousState == QuadTreeNode::kSplit)
            for (const int* offset : kChildOffsets)
                if (QuadTreeNode* child = LocalNode(node.x * 2 + offset[0], node.z * 2 + offset[1], node.level - 1))
                    ReleaseSubtree(*child);
    }
    node.previousState = node.state;
}

void TerrainPatchRenderer::ReleaseSubtree(QuadTreeNode& node)
{
    if (node.previousState == QuadTreeNode::kDrawn)
        ReleaseNodeBuffer(node);
    else if (node.previousState == QuadTreeNode::kSplit)
        for (const int* offset : kChildOffsets)
            if (QuadTreeNode* child = LocalNode(node.x * 2 + offset[0], node.z * 2 + offset[1], node.level - 1))
                ReleaseSubtree(*child);
    node.previousState = QuadTreeNode::kHidden;
}

void TerrainPatchRenderer::SubmitNode(QuadTreeNode& node)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    auto submit = [&](Orvel::Material* material) {
        QuadTreeNodeRenderer* renderer =
            QuadTreeNodeRenderer::Create(matrix, node.subMesh.localAABB, material != nullptr ? material->GetInstanceID() : 0,
                                         m_Layer, m_CastShadows, true, m_Camera);
        if (renderer == nullptr)
            return;
        renderer->Bind(this, &node);
        renderer->SetLightmapIndex(m_LightmapIndex);
    };
    if ((node.flags & QuadTreeNode::kNear) != 0)
    {
        for (int i = 0; i < m_PassCount; ++i)
            submit(m_PassMaterials != nullptr ? m_PassMaterials[i] : nullptr);
    }
    else
        submit(m_BaseMapMaterial);
}

void TerrainPatchRenderer::DrawNode(QuadTreeNode& node, const VertexChannelBinding& channels)
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr || !IsGfxDeviceCreated())
        return;
    if (node.vertexBuffer == nullptr)
        node.vertexBuffer = AcquireVertexBuffer();
    if (node.vertexBuffer == nullptr)
        return;
    // A lost context took the buffer's data with it (the device keeps no copy of patch vertices).
    if (node.vertexBuffer->HasLostVertexBuffer() || node.vertexBuffer->HasLostIndexBuffer())
        node.flags = uint8_t(node.flags | QuadTreeNode::kUploadVertices | QuadTreeNode::kUploadIndices);
    const Heightmap& map = data->GetHeightmap();
    if ((node.flags & QuadTreeNode::kUploadVertices) != 0)
    {
        map.UpdatePatchMesh(*node.vertexBuffer, node.subMesh, node.x, node.z, node.level, this);
        node.flags &= uint8_t(~QuadTreeNode::kUploadVertices);
    }
    if ((node.flags & QuadTreeNode::kUploadIndices) != 0)
    {
        Heightmap::UpdatePatchIndices(*node.vertexBuffer, node.subMesh, uint32_t(node.edgeMask));
        node.flags &= uint8_t(~QuadTreeNode::kUploadIndices);
    }
    if (node.subMesh.indexCount == 0)
        return;
    node.vertexBuffer->DrawRange(channels, node.subMesh.firstByte, node.subMesh.indexCount, node.subMesh.topology,
                                 node.subMesh.firstVertex, node.subMesh.vertexCount);
}

void TerrainPatchRenderer::ReleaseNodeBuffer(QuadTreeNode& node)
{
    if (node.vertexBuffer == nullptr)
        return;
    m_FreeBuffers.push_back(node.vertexBuffer);
    node.vertexBuffer = nullptr;
    node.flags &= uint8_t(~(QuadTreeNode::kUploadVertices | QuadTreeNode::kUploadIndices));
}

VBO* TerrainPatchRenderer::AcquireVertexBuffer()
{
    if (!m_FreeBuffers.empty())
    {
        VBO* buffer = m_FreeBuffers.back();
        m_FreeBuffers.pop_back();
        return buffer;
    }
    return IsGfxDeviceCreated() ? GetGfxDevice().NewVertexBuffer() : nullptr;
}

void TerrainPatchRenderer::DeleteFreeBuffers()
{
    if (IsGfxDeviceCreated())
        for (VBO* buffer : m_FreeBuffers)
            GetGfxDevice().DeleteVertexBuffer(buffer);
    m_FreeBuffers.clear();
}

void TerrainPatchRenderer::ResetAllNodes()
{
    for (QuadTreeNode& node : m_Nodes)
    {
        ReleaseNodeBuffer(node);
        node.state = node.previousState = QuadTreeNode::kHidden;
    }
}

void TerrainPatchRenderer::ReloadPrecomputedErrors()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    for (QuadTreeNode& node : m_Nodes)
        node.error = data->GetHeightmap().GetPatchError(node.x, node.z, node.level);
}

void TerrainPatchRenderer::ReloadBounds()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    for (QuadTreeNode& node : m_Nodes)
        node.worldBounds = Moved(data->GetHeightmap().GetPatchBounds(node.x, node.z, node.level), m_Position);
}

void TerrainPatchRenderer::RebuildAll()
{
    ResetAllNodes();
    m_SplatMaterials->Release();
    if (TerrainData* data = GetTerrainData())
    {
        m_Scale = data->GetHeightmap().GetScale();
        m_Levels = data->GetHeightmap().GetLevels();
    }
    m_SplatMaterials = std::make_unique<SplatMaterialSet>(m_TerrainData);
    m_Nodes.clear();
    BuildQuadTree();
}

void TerrainPatchRenderer::ReleaseGpuResources()
{
    for (QuadTreeNode& node : m_Nodes)
    {
        ReleaseNodeBuffer(node);
        node.flags = uint8_t(node.flags | QuadTreeNode::kUploadVertices | QuadTreeNode::kUploadIndices);
    }
    DeleteFreeBuffers();
}

const HeightmapNeighbours* TerrainPatchRenderer::GetNeighbour(Side side) const
{
    switch (side)
    {
    case kLeft:
        return m_Neighbours[kSlotLeft];
    case kRight:
        return m_Neighbours[kSlotRight];
    case kBottom:
        return m_Neighbours[kSlotBottom];
    case kTop:
        return m_Neighbours[kSlotTop];
    }
    return nullptr;
}

const Heightmap* TerrainPatchRenderer::GetNeighbourHeightmap() const
{
    TerrainData* data = GetTerrainData();
    return data != nullptr ? &data->GetHeightmap() : nullptr;
}
