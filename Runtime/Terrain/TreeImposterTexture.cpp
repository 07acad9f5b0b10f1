#include "Runtime/Terrain/TreeImposterTexture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/DrawMesh.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Textures/RenderTexture.h"

namespace
{
constexpr uint32_t kImposterHideFlags = 13;
constexpr float kSteadyAngle = 0.0017453292f; // 0.1 degree
constexpr int32_t kSteadyUpdates = 16;
constexpr float kImposterPi = 3.14159265358979f;

template <class T>
T* LiveObject(int32_t id)
{
    return id != 0 ? dynamic_cast<T*>(Object::FindLoadedObject(id)) : nullptr;
}
} // namespace

namespace TreeImposterLayout
{
int StripWidth(const std::vector<float>& aspects, int height, int maxWidth, std::vector<Rectf>* areas)
{
    if (areas != nullptr)
        areas->clear();
    if (aspects.empty())
        return 0;
    const float h = float(height);
    double sum = 0;
    for (float aspect : aspects)
        sum += double(h * std::min(aspect, 1.0f) + 1.0f);
    // Non-finite or huge aspects would make the sum meaningless: the width is capped anyway.
    const double rounded = std::isfinite(sum) ? std::min(sum + 0.5, double(1 << 30)) : double(1 << 30);
    const int d = std::max(int(rounded), 1);
    int e = 1;
    while (e < d)
        e <<= 1;
    int width = d - e / 2 < e - d ? e / 2 : e;
    width = std::min(width, maxWidth);
    if (areas != nullptr)
    {
        const float texel = 1.0f / float(width);
        float run = 0;
        for (float aspect : aspects)
        {
            const float share = float(double(h * std::min(aspect, 1.0f)) / sum);
            areas->push_back(Rectf(run + texel, 0.0f, share - 2 * texel, 1.0f));
            run += share;
        }
    }
    return width;
}

float WrapAngle(float radians)
{
    const float twoPi = 2 * kImposterPi;
    float a = radians - std::floor(radians / twoPi) * twoPi;
    if (a > kImposterPi)
        a -= twoPi;
    return a;
}

void ViewAngleFactors(float pitch, float& factor, float& fade)
{
    float a = pitch * 0.5f / kImposterPi * 360.0f;
    if (!(a <= 90.0f))
        a -= 360.0f;
    factor = 1.0f - std::cos(a / 360.0f * 2 * kImposterPi);
    fade = 0.0f;
    if (!(std::fabs(a) < 40.0f))
    {
        const float s = std::clamp((std::fabs(a) - 40.0f) / 50.0f, 0.0f, 1.0f);
        fade = 3 * s * s - 2 * s * s * s;
    }
    fade = std::max(fade, 0.1f);
}
} // namespace TreeImposterLayout

TreeImposterSchedule::TreeImposterSchedule()
    : lastPitch(std::numeric_limits<float>::infinity()), lastYaw(std::numeric_limits<float>::infinity())
{
}

bool TreeImposterSchedule::Decide(float pitch, float yaw, bool targetOnDevice, bool& swapped)
{
    swapped = false;
    bool forced = false;
    if (steadyFrames >= kSteadyUpdates && !usingMipmapped)
    {
        usingMipmapped = true;
        swapped = true;
        forced = true;
    }
    if (!forced && targetOnDevice)
    {
        const bool steady = std::isfinite(lastPitch) && std::fabs(TreeImposterLayout::WrapAngle(pitch - lastPitch)) < kSteadyAngle &&
                            std::isfinite(lastYaw) && std::fabs(TreeImposterLayout::WrapAngle(yaw - lastYaw)) < kSteadyAngle;
        if (steady)
        {
            ++steadyFrames;
            return false;
        }
        steadyFrames = 0;
        if (usingMipmapped)
        {
            usingMipmapped = false;
            swapped = true;
        }
    }
    lastPitch = pitch;
    lastYaw = yaw;
    return true;
}

TreeImposterTexture::TreeImposterTexture(const TreeDatabase& database)
    : TreeImposterTexture(database, RenderTexture::IsEnabled())
{
}

TreeImposterTexture::TreeImposterTexture(const TreeDatabase& database, bool supported) : m_Database(&database)
{
    m_CameraOrientation.SetIdentity();
    std::vector<float> aspects;
    for (const TreeDatabase::Prototype& prototype : database.GetPrototypes())
        aspects.push_back(prototype.treeAspectRatio);
    m_Width = TreeImposterLayout::StripWidth(aspects, m_TextureHeight, m_MaximumWidth, &m_Areas);
    // Without prototypes there is nothing to draw: no target and no camera, as without render textures.
    if (!supported || m_Width == 0)
        return;
    m_Supported = true;
    RenderTexture* plain = CreateImposterTarget(m_Width, m_TextureHeight, false);
    RenderTexture* mipmapped = CreateImposterTarget(m_Width, m_TextureHeight, true);
    m_TextureID = plain->GetInstanceID();
    m_MipmappedTextureID = mipmapped->GetInstanceID();
    const char* const components[] = {"Transform", "Camera", nullptr};
    Orvel::GameObject* object = Orvel::CreateGameObjectWithHideFlags("Imposter Camera", true, kImposterHideFlags, components);
    Camera* camera = object != nullptr ? object->QueryComponent<Camera>() : nullptr;
    if (camera == nullptr)
    {
        m_Supported = false;
        return;
    }
    m_CameraObjectID = object->GetInstanceID();
    camera->SetTargetTexture(mipmapped);
    camera->SetClearFlags(2);
    camera->SetBackgroundColor(ColorRGBAf(0.2f, 0.2f, 0.2f, 0.0f));
    camera->SetOrthographic(true);
    camera->SetCullingMask(0);
    camera->SetEnabled(false);
}

TreeImposterTexture::~TreeImposterTexture()
{
    if (Orvel::GameObject* object = LiveObject<Orvel::GameObject>(m_CameraObjectID))
        Orvel::DestroyObjectFully(object, true);
    for (int32_t id : {m_TextureID, m_MipmappedTextureID})
        if (RenderTexture* texture = LiveObject<RenderTexture>(id))
            DeleteObjectImmediately(texture);
}

RenderTexture* TreeImposterTexture::CreateImposterTarget(int width, int height, bool mipmaps)
{
    Object* object = Object::CreateObjectByClassID(RenderTexture::kClassID, 0, kMemTerrain, kCreateObjectDefault);
    RenderTexture* texture = static_cast<RenderTexture*>(object);
    texture->Reset();
    texture->SetHideFlags(kImposterHideFlags);
    texture->SetName("Tree Imposter Texture");
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(0);
    texture->SetDepthFormat(1);
    texture->SetMipMap(mipmaps);
    texture->GetSettings().m_MipBias = -1.0f;
    texture->SetSRGB(false);
    texture->FinishLoad(4);
    return texture;
}

Camera* TreeImposterTexture::GetCamera() const
{
    Orvel::GameObject* object = LiveObject<Orvel::GameObject>(m_CameraObjectID);
    return object != nullptr ? object->QueryComponent<Camera>() : nullptr;
}

RenderTexture* TreeImposterTexture::GetCurrentTexture() const
{
    return LiveObject<RenderTexture>(m_Schedule.usingMipmapped ? m_MipmappedTextureID : m_TextureID);
}

void TreeImposterTexture::GetViewAngleFactors(float& factor, float& fade) const
{
    TreeImposterLayout::ViewAngleFactors(m_Schedule.lastPitch, factor, fade);
}

void TreeImposterTexture::PointCameraAt(RenderTexture* texture)
{
    if (Camera* camera = GetCamera())
        camera->SetTargetTexture(texture);
}

bool TreeImposterTexture::UpdateImposters(Camera& rendered)
{
    Camera* camera = GetCamera();
    if (!m_Supported || camera == nullptr || !IsGfxDeviceCreated())
        return false;
    GfxDevice& device = GetGfxDevice();
    if (!device.IsInsideFrame())
        device.BeginFrame();
    Orvel::GameObject* renderedObject = rendered.GetGameObjectPtr();
    Orvel::Transform* renderedTransform = renderedObject != nullptr ? renderedObject->GetTransform() : nullptr;
    const Vector3f euler = renderedTransform != nullptr ? QuaternionToEuler(renderedTransform->GetRotation())
                                                        : Vector3f(0, 0, 0);
    RenderTexture* current = GetCurrentTexture();
    const bool wasMipmapped = m_Schedule.usingMipmapped;
    bool swapped = false;
    if (!m_Schedule.Decide(euler.x, euler.y, current != nullptr && current->IsCreated(), swapped))
        return false;
    if (m_Schedule.usingMipmapped != wasMipmapped)
        PointCameraAt(GetCurrentTexture());

    Orvel::Transform* transform = camera->GetGameObjectPtr()->GetTransform();
    transform->SetLocalEulerAngles(Vector3f(euler.x * 57.29578f, euler.y * 57.29578f, 0));
    m_CameraOrientation = camera->GetCameraToWorldMatrix();
    RenderManager& manager = GetRenderManager();
    Camera* remembered = manager.GetCurrentCamera();
    camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    camera->SetClearFlags(2);
    Camera::MakeCurrentAndSetup(camera);
    camera->Clear();
    if (const RenderSettings* settings = GetRenderSettings())
        settings->ApplyAmbient();
    for (size_t i = 0; i < m_Areas.size() && i < m_Database->GetPrototypes().size(); ++i)
        RenderPrototypeImage(*camera, m_Areas[i], i);
    if (remembered != nullptr)
        Camera::MakeCurrentAndSetup(remembered);
    else
        manager.SetCurrentCamera(nullptr);
    return swapped;
}

void TreeImposterTexture::RenderPrototypeImage(Camera& camera, const Rectf& area, size_t index)
{
    const TreeDatabase::Prototype& prototype = m_Database->GetPrototypes()[index];
    Mesh* mesh = PPtr<Mesh>(prototype.mesh).Get();
    if (prototype.imposterMaterials.empty() || mesh == nullptr)
        return;
    Orvel::Transform* transform = camera.GetGameObjectPtr()->GetTransform();
    const Vector3f forward = RotateVectorByQuat(transform->GetRotation(), Vector3f(0, 0, 1));
    const float visible = prototype.treeVisibleHeight, width = prototype.treeWidth;
    const float top = prototype.bounds.GetCenter().y + prototype.bounds.GetExtent().y;
    transform->SetPosition(Vector3f(0, top - visible * 0.5f, 0) - forward * (2 * (visible + width)));
    camera.SetClearFlags(4);
    camera.SetNormalizedViewportRect(area);
    camera.SetAspect(std::min(prototype.treeAspectRatio, 1.0f));
    camera.SetOrthographicSize(std::max(visible, width) * 0.5f);
    // Far enough to hold the whole tree seen from behind its back-off distance.
    camera.SetNear(0.01f);
    camera.SetFar(4 * (visible + width) + 1);
    Camera::MakeCurrentAndSetup(&camera);
    Matrix4x4f origin;
    origin.SetIdentity();
    for (size_t i = 0; i < prototype.imposterMaterials.size() && i < mesh->GetSubMeshCount(); ++i)
    {
        Orvel::Material* material = prototype.imposterMaterials[i];
        if (material == nullptr)
            continue;
        for (int pass = 0; pass < material->GetPassCount(); ++pass)
            if (const VertexChannelBinding* channels = material->SetPass(pass))
                DrawMeshWithMatrix(*channels, *mesh, origin, int32_t(i), 0);
    }
}
