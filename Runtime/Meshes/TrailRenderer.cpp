#include "Runtime/Meshes/TrailRenderer.h"

#include <cmath>
#include <limits>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/StripDraw.h"
#include "Runtime/Meshes/StripScratch.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr uint32_t kClearWhite = 0x00FFFFFFu;
// Due at once: the destruction runs at the delayed-call manager's next pass.
constexpr float kDestroyDelay = -100.0f;

float HalfWidth(float start, float end) { return (start > end ? start : end) * 0.5f; }
} // namespace

TrailRenderer::TrailRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(kRendererTrail, label, mode), m_Moved(false), m_HadPoints(false), m_BoundsBox{{0, 0, 0}, {0, 0, 0}},
      m_Colors{0, 0, 0, 0, 0}, m_Time(0.0f), m_MinVertexDistance(0.0f), m_Autodestruct(false)
{
}

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::InitializeClass()
{
    RegisterMessageMethod<TrailRenderer, &TrailRenderer::TransformChanged>(kOnTransformChanged);
}

void TrailRenderer::Reset()
{
    Super::Reset();
    for (int i = 0; i < 4; ++i)
        m_Colors[i] = kOpaqueWhite;
    m_Colors[4] = kClearWhite;
    m_Time = 5.0f;
    m_MinVertexDistance = 0.1f;
    m_Moved = true;
    m_Points.clear();
    m_Times.clear();
}

void TrailRenderer::SetWidths(float start, float end)
{
    m_Parameters.startWidth = start;
    m_Parameters.endWidth = end;
}

void TrailRenderer::TransformChanged()
{
    SetTransformDirty();
    m_Moved = true;
}

void TrailRenderer::UpdateRenderer()
{
    Super::UpdateRenderer();
    const TimeManager* time = GetTimeManager();
    const float now = time != nullptr ? float(time->GetCurTime()) : 0.0f;
    while (!m_Times.empty() && now > m_Times.back() + m_Time)
    {
        m_Times.pop_back();
        m_Points.pop_back();
    }
    Orvel::Transform* transform = GetTransform();
    if (m_Moved && transform != nullptr)
    {
        const Vector3f position = transform->GetPosition();
        if (m_Points.empty() || SqrMagnitude(m_Points.front() - position) > m_MinVertexDistance * m_MinVertexDistance)
        {
            m_Points.push_front(position);
            m_Times.push_front(now);
        }
        const float h = HalfWidth(m_Parameters.startWidth, m_Parameters.endWidth);
        const Vector3f& newest = m_Points.front();
        GrowStripBounds(m_BoundsBox, newest - Vector3f(h, h, h));
        GrowStripBounds(m_BoundsBox, newest + Vector3f(h, h, h));
        BoundsChanged();
    }
    if (m_Points.size() > 1)
        m_HadPoints = true;
    else if (m_Autodestruct && m_HadPoints && IsScenePlaying())
        if (Orvel::GameObject* gameObject = GetGameObjectPtr())
            DestroyObjectLater(gameObject, kDestroyDelay);
    UpdateListMembership(true);
    m_Moved = false;
}

void TrailRenderer::Render(int /*subsetIndex*/, const VertexChannelBinding& channels)
{
    const size_t n = m_Points.size();
    if (n < 2 || !IsGfxDeviceCreated())
        return;
    Camera* camera = GetRenderManager().GetCurrentCamera();
    Orvel::Transform* transform = GetTransform();
    if (camera == nullptr || transform == nullptr)
        return;
    StripScratch scratch(n);
    Vector3f* points = scratch.Data();
    if (points == nullptr)
        return;
    for (size_t i = 0; i < n; ++i)
        points[i] = m_Points[i];
    // The head sticks to the object.
    points[0] = transform->GetPosition();
    const float inf = std::numeric_limits<float>::infinity();
    StripBounds box = {{inf, inf, inf}, {-inf, -inf, -inf}};
    m_Parameters.bounds = &box;
    m_Parameters.colorTable = m_Colors;
    m_Parameters.matrix = camera->GetWorldToCameraMatrix();
    const bool drawn = DrawCameraFacingStrip(m_Parameters, points, n, camera->GetCameraToWorldMatrix(),
                                             GetCustomProperties(), channels);
    m_Parameters.bounds = nullptr;
    if (!drawn)
        return;
    const float h = HalfWidth(m_Parameters.startWidth, m_Parameters.endWidth);
    for (int axis = 0; axis < 3; ++axis)
    {
        box.min[axis] -= h;
        box.max[axis] += h;
    }
    bool changed = false;
    for (int axis = 0; axis < 3; ++axis)
        changed = changed || box.min[axis] != m_BoundsBox.min[axis] || box.max[axis] != m_BoundsBox.max[axis];
    if (changed)
    {
        m_BoundsBox = box;
        BoundsChanged();
    }
}

void TrailRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Orvel::Transform* transform = GetTransform();
    info.invScale = 1.0f;
    info.transformType = StripWorldMatrix(transform, info.worldMatrix);
    info.worldAABB = StripBoundsToAABB(m_BoundsBox);
    if (transform == nullptr)
    {
        info.localAABB = info.worldAABB;
        return;
    }
    // Into the object's space by its inverse rotation and position; scale is ignored.
    const Quaternionf inverse = Inverse(transform->GetRotation());
    const Vector3f centre = RotateVectorByQuat(inverse, info.worldAABB.GetCenter() - transform->GetPosition());
    const Vector3f& e = info.worldAABB.GetExtent();
    const Vector3f columns[3] = {RotateVectorByQuat(inverse, Vector3f(1, 0, 0)),
                                 RotateVectorByQuat(inverse, Vector3f(0, 1, 0)),
                                 RotateVectorByQuat(inverse, Vector3f(0, 0, 1))};
    const Vector3f extent(std::fabs(columns[0].x) * e.x + std::fabs(columns[1].x) * e.y + std::fabs(columns[2].x) * e.z,
                          std::fabs(columns[0].y) * e.x + std::fabs(columns[1].y) * e.y + std::fabs(columns[2].y) * e.z,
                          std::fabs(columns[0].z) * e.x + std::fabs(columns[1].z) * e.y + std::fabs(columns[2].z) * e.z);
    info.localAABB = AABB(centre, extent);
}

void TrailRenderer::RepairStoredValues()
{
    const bool timeBad = !std::isfinite(m_Time);
    const bool distanceBad = !std::isfinite(m_MinVertexDistance);
    const bool widthsBad = !std::isfinite(m_Parameters.startWidth) || !std::isfinite(m_Parameters.endWidth);
    if (!timeBad && !distanceBad && !widthsBad)
        return;
    if (timeBad)
        m_Time = 5.0f;
    if (distanceBad)
        m_MinVertexDistance = 0.1f;
    if (widthsBad)
        SetWidths(1.0f, 1.0f);
    WarningStringObject(Format("Trail renderer '%s' stored a time, width or minimum vertex distance that is not a "
                               "finite number; the default is used.",
                               GetName())
                            .c_str(),
                        GetInstanceID());
}

namespace
{
// The five colours as the stored "Gradient": m_Color[0] .. m_Color[4], each a packed "ColorRGBA".
struct StoredTrailColors
{
    uint32_t* colors;
    static const char* GetTypeString() { return "Gradient"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const names[5] = {"m_Color[0]", "m_Color[1]", "m_Color[2]", "m_Color[3]", "m_Color[4]"};
        for (int i = 0; i < 5; ++i)
        {
            ColorRGBA32 color = ColorRGBA32::FromUInt32(colors[i]);
            transfer.Transfer(color, names[i]);
            colors[i] = color.GetUInt32();
        }
    }
};
} // namespace

template <class TransferFunction>
void TrailRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Time, "m_Time", 0x800);
    transfer.Transfer(m_Parameters.startWidth, "m_StartWidth", 0x800);
    transfer.Transfer(m_Parameters.endWidth, "m_EndWidth", 0x800);
    StoredTrailColors colors{m_Colors};
    transfer.Transfer(colors, "m_Colors", 0x800);
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    transfer.Transfer(m_Autodestruct, "m_Autodestruct");
    if (transfer.IsReading())
    {
        if (!m_Autodestruct)
            m_HadPoints = false;
        RepairStoredValues();
    }
}

IMPLEMENT_OBJECT_CLASS(TrailRenderer)
IMPLEMENT_OBJECT_SERIALIZE(TrailRenderer)
