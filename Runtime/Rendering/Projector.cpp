#include "Runtime/Rendering/Projector.h"

#include <cmath>
#include <strings.h>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/ObjectDrawState.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

IMPLEMENT_OBJECT_CLASS(Projector)
IMPLEMENT_OBJECT_SERIALIZE(Projector)

namespace
{
// The "_Projector", "_ProjectorDistance" and "_ProjectorClip" slots of the device's built-in matrices.
constexpr int kProjectorMatrixSlot = 10;
constexpr int kProjectorDistanceMatrixSlot = 11;
constexpr int kProjectorClipMatrixSlot = 12;

float ProjectorFiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

float AwayFromZero(float value)
{
    if (std::fabs(value) >= 1e-8f)
        return value;
    return value < 0.0f ? -1e-8f : 1e-8f;
}

Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, z));
    return m;
}

Matrix4x4f Scaling(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetScale(Vector3f(x, y, z));
    return m;
}

// The identity with its first row (0, 0, 1, 0): x' = z.
Matrix4x4f DepthIntoX()
{
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 0) = 0.0f;
    m.Get(0, 2) = 1.0f;
    return m;
}

void SetBuiltinMatrix(GfxDevice& device, int slot, const Matrix4x4f& m)
{
    float* target = device.GetBuiltinValues().matrices[slot];
    for (int i = 0; i < 16; i++)
        target[i] = m.GetPtr()[i];
}

bool IgnoresProjectors(Orvel::Material* material)
{
    if (material == nullptr)
        return false;
    const std::string value = material->GetTag("IgnoreProjector", false, "");
    return strcasecmp(value.c_str(), "true") == 0;
}
} // namespace

Projector::Projector(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_NearClipPlane(0.1f), m_FarClipPlane(100.0f), m_FieldOfView(60.0f),
      m_AspectRatio(1.0f), m_Orthographic(false), m_OrthographicSize(10.0f), m_Registered(false)
{
    m_IgnoreLayers.m_Bits = 0;
}

Projector::~Projector()
{
    if (m_Registered)
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->RemoveRenderable(this);
}

void Projector::InitializeClass()
{
    RegisterFieldRename("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    RegisterFieldRename("Projector", "m_OrthoGraphicSize", "m_OrthographicSize");
}

void Projector::Reset()
{
    Super::Reset();
    m_NearClipPlane = 0.1f;
    m_FarClipPlane = 100.0f;
    m_FieldOfView = 60.0f;
    m_AspectRatio = 1.0f;
    m_Orthographic = false;
    m_OrthographicSize = 10.0f;
    m_IgnoreLayers.m_Bits = 0;
}

void Projector::CheckConsistency()
{
    Super::CheckConsistency();
    // NaN and infinite values from files slip past the repairs below: they take the defaults first.
    m_NearClipPlane = ProjectorFiniteOr(m_NearClipPlane, 0.1f);
    m_FarClipPlane = ProjectorFiniteOr(m_FarClipPlane, 100.0f);
    m_FieldOfView = ProjectorFiniteOr(m_FieldOfView, 60.0f);
    m_AspectRatio = ProjectorFiniteOr(m_AspectRatio, 1.0f);
    m_OrthographicSize = ProjectorFiniteOr(m_OrthographicSize, 10.0f);
    if (m_Orthographic)
    {
        const float range = m_FarClipPlane - m_NearClipPlane;
        if (std::fabs(range) < 0.01f)
            m_FarClipPlane = range >= 0.0f ? m_NearClipPlane + 0.01f : m_NearClipPlane - 0.01f;
    }
    else
    {
        if (m_NearClipPlane < 0.01f)
            m_NearClipPlane = 0.01f;
        if (m_FarClipPlane < m_NearClipPlane + 0.01f)
            m_FarClipPlane = m_NearClipPlane + 0.01f;
    }
    m_FieldOfView = AwayFromZero(m_FieldOfView);
    m_AspectRatio = AwayFromZero(m_AspectRatio);
    m_OrthographicSize = AwayFromZero(m_OrthographicSize);
}

int Projector::GetRegisteredQueue() const
{
    Orvel::Material* material = m_Material.Get();
    if (material == nullptr)
        return kProjectorDefaultQueue;
    const int queue = material->GetEffectiveRenderQueue();
    return queue == 2000 ? kProjectorDefaultQueue : queue;
}

void Projector::JoinManagers()
{
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return;
    manager->RemoveRenderable(this);
    manager->AddRenderable(this, GetRegisteredQueue());
    m_Registered = true;
}

void Projector::LeaveManagers()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveRenderable(this);
    m_Registered = false;
}

Matrix4x4f Projector::GetProjectionMatrix() const
{
    Matrix4x4f m;
    if (m_Orthographic)
    {
        const float x = m_OrthographicSize * m_AspectRatio;
        m.SetOrtho(-x, x, -m_OrthographicSize, m_OrthographicSize, m_NearClipPlane, m_FarClipPlane);
    }
    else
        m.SetPerspective(m_FieldOfView, m_AspectRatio, m_NearClipPlane, m_FarClipPlane);
    return m;
}

void Projector::SetupProjectorMatrices(Orvel::Material* material, ProjectorMatrices& out) const
{
    const Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject != nullptr ? const_cast<Orvel::GameObject*>(gameObject)->GetTransform() : nullptr;
    Matrix4x4f world;
    if (transform != nullptr)
        world = transform->GetWorldToLocalUnscaled();
    else
        world.SetIdentity();
    const Matrix4x4f projection = GetProjectionMatrix();
    const Matrix4x4f flipZ = Scaling(1.0f, 1.0f, -1.0f);
    const Matrix4x4f depthIntoX = DepthIntoX();
    out.texture = Translation(0.5f, 0.5f, 0.0f) * projection * flipZ * Scaling(0.5f, 0.5f, 1.0f) * world;
    const float inverseFar = 1.0f / m_FarClipPlane;
    out.distance = depthIntoX * Scaling(inverseFar, inverseFar, inverseFar) * world;
    const float inverseRange = 1.0f / (m_FarClipPlane - m_NearClipPlane);
    out.clipDistance = depthIntoX * Scaling(inverseRange, inverseRange, inverseRange) *
                       Translation(-m_NearClipPlane, -m_NearClipPlane, -m_NearClipPlane) * world;
    out.clip = projection * flipZ * world;
    out.material = material;
    out.shader = material != nullptr ? material->GetShader() : nullptr;
    out.passCount = material != nullptr ? material->GetPassCount() : 0;
}

void Projector::RenderRenderable()
{
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera == nullptr)
        return;
    if (const CullingOutput* output = camera->GetRenderQueues().GetCullingOutput())
        Render(*output);
}

void Projector::Render(const CullingOutput& output)
{
    Orvel::Material* material = m_Material.Get();
    if (material == nullptr || output.replacementShader != nullptr || !IsGfxDeviceCreated())
        return;
    Camera* camera = GetRenderManager().GetCurrentCamera();
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (camera == nullptr || gameObject == nullptr || (camera->GetCullingMask() & gameObject->GetLayerMask()) == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    SavedDeviceMatrices saved(device);
    ProjectorMatrices matrices;
    SetupProjectorMatrices(material, matrices);
    float planeValues[6][4];
    FrustumPlanesFromMatrix(matrices.clip.GetPtr(), planeValues);
    Plane planes[6];
    for (int i = 0; i < 6; i++)
        planes[i] = Plane(Vector3f(planeValues[i][0], planeValues[i][1], planeValues[i][2]), planeValues[i][3]);

    for (size_t i = 0; i < output.visibleRenderers.Size(); i++)
    {
        const VisibleRenderer& visible = output.visibleRenderers[i];
        BaseRenderer* renderer = visible.renderer;
        if (renderer == nullptr || !IntersectAABBFrustum(visible.worldAABB, planes) ||
            (m_IgnoreLayers.m_Bits & (1u << (renderer->GetLayer() & 31))) != 0)
            continue;
        renderer->GetWorldAABB(); // brings a dirty transform or bounds up to date
        const TransformInfo& info = renderer->GetTransformInfo();
        SetBuiltinMatrix(device, kProjectorMatrixSlot, matrices.texture * info.worldMatrix);
        SetBuiltinMatrix(device, kProjectorDistanceMatrixSlot, matrices.distance * info.worldMatrix);
        SetBuiltinMatrix(device, kProjectorClipMatrixSlot, matrices.clipDistance * info.worldMatrix);
        ApplyObjectMatrix(info.worldMatrix, info.transformType);
        const int subShader = matrices.shader != nullptr ? matrices.shader->GetActiveSubShaderIndex() : 0;
        for (int pass = 0; pass < matrices.passCount; pass++)
        {
            const VertexChannelBinding* channels = material->ApplyPassOfShader(pass, matrices.shader, subShader);
            if (channels == nullptr)
                continue;
            const int slots = renderer->GetMaterialCount();
            for (int k = 0; k < slots; k++)
            {
                if (IgnoresProjectors(renderer->GetMaterial(k).Get()))
                    continue;
                renderer->Render(renderer->GetSubsetIndex(k), *channels);
            }
        }
    }
}
