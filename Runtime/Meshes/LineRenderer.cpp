#include "Runtime/Meshes/LineRenderer.h"

#include "Runtime/Animation/AnimationCurveSerialize.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/StripDraw.h"
#include "Runtime/Meshes/StripScratch.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"

LineRenderer::LineRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(kRendererLine, label, mode), m_UseWorldSpace(false)
{
    m_VisibleToScene = false;
}

LineRenderer::~LineRenderer() = default;

void LineRenderer::InitializeClass()
{
    // Older data names the world-space switch so.
    RegisterFieldRename("LineRenderer", "m_WorldSpace", "m_UseWorldSpace");
}

void LineRenderer::Reset()
{
    Super::Reset();
    m_UseWorldSpace = true;
    m_Positions = {Vector3f(0, 0, 0), Vector3f(0, 0, 1)};
    m_Parameters.m_StartColor = ColorRGBA32(255, 255, 255, 255);
    m_Parameters.m_EndColor = ColorRGBA32(255, 255, 255, 255);
    SetVisible(true);
    BoundsChanged();
}

void LineRenderer::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    SetVisible(m_Positions.size() >= 2);
    if ((mode & 1) == 0)
        BoundsChanged();
}

void LineRenderer::SetPositions(const Vector3f* positions, int count)
{
    m_Positions.assign(positions, positions + (count > 0 ? count : 0));
    SetVisible(m_Positions.size() >= 2);
    BoundsChanged();
}

void LineRenderer::SetUseWorldSpace(bool value)
{
    m_UseWorldSpace = value;
    BoundsChanged();
}

void LineRenderer::UpdateRenderer()
{
    Super::UpdateRenderer();
    if (IsBoundsDirty())
        BoundsChanged();
}

void LineRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Orvel::Transform* transform = GetTransform();
    if (IsTransformDirty())
    {
        info.invScale = 1.0f;
        info.transformType = StripWorldMatrix(transform, info.worldMatrix);
    }
    if (!IsBoundsDirty() && !IsTransformDirty())
        return;
    // A line without positions has zero bounds (it is not visible).
    AABB box(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    if (!m_Positions.empty())
    {
        StripBounds bounds = {{m_Positions[0].x, m_Positions[0].y, m_Positions[0].z},
                              {m_Positions[0].x, m_Positions[0].y, m_Positions[0].z}};
        for (const Vector3f& p : m_Positions)
            GrowStripBounds(bounds, p);
        box = StripBoundsToAABB(bounds);
    }
    if (m_UseWorldSpace)
    {
        info.worldAABB = box;
        info.localAABB = transform != nullptr ? TransformAABB(box, transform->GetWorldToLocalMatrix()) : box;
    }
    else
    {
        info.localAABB = box;
        info.worldAABB = TransformAABB(box, info.worldMatrix);
    }
}

void LineRenderer::Render(int /*subsetIndex*/, const VertexChannelBinding& channels)
{
    const size_t count = m_Positions.size();
    if (count < 2 || !IsGfxDeviceCreated())
        return;
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera == nullptr)
        return;
    StripScratch scratch(count);
    if (scratch.Data() == nullptr)
        return;
    Vector3f* world = scratch.Data();
    Orvel::Transform* transform = GetTransform();
    for (size_t i = 0; i < count; ++i)
        world[i] = m_UseWorldSpace || transform == nullptr ? m_Positions[i] : transform->TransformPoint(m_Positions[i]);
    StripBounds unused = {{0, 0, 0}, {0, 0, 0}};
    m_Parameters.bounds = &unused;
    m_Parameters.colorTable = nullptr;
    m_Parameters.matrix = camera->GetWorldToCameraMatrix();
    DrawCameraFacingStrip(m_Parameters, world, count, camera->GetCameraToWorldMatrix(), GetCustomProperties(),
                          channels);
    m_Parameters.bounds = nullptr;
}

template <class TransferFunction>
void LineRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Positions, "m_Positions", 0x800);
    transfer.Transfer(m_Parameters, "m_Parameters", 0x800);
    transfer.Transfer(m_UseWorldSpace, "m_UseWorldSpace");
}

IMPLEMENT_OBJECT_CLASS(LineRenderer)
IMPLEMENT_OBJECT_SERIALIZE(LineRenderer)
