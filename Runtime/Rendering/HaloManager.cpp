#include "Runtime/Rendering/HaloManager.h"

#include <cmath>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"

IMPLEMENT_OBJECT_CLASS(HaloManager)

namespace
{
// Position, colour and first texture coordinate.
constexpr uint32_t kHaloChannelMask = 13;
// Hidden and not saved.
constexpr uint32_t kHaloMaterialHideFlags = 13;

struct HaloVertex
{
    float x, y, z;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(HaloVertex) == 24, "halo vertices are 24 bytes");

int32_t s_HaloMaterialID = 0;

HaloVertex MakeVertex(float x, float y, float z, uint32_t color, float u, float v) { return {x, y, z, color, u, v}; }
} // namespace

HaloManager::HaloManager(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode), m_Registered(false)
{
}

HaloManager::~HaloManager()
{
    if (m_Registered)
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->RemoveRenderable(this);
}

void HaloManager::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    if (RenderManager* manager = GetRenderManagerPtr())
    {
        manager->RemoveRenderable(this);
        manager->AddRenderable(this, kHaloRenderQueue);
        m_Registered = true;
    }
}

int32_t HaloManager::AddHalo()
{
    const int32_t handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    m_Halos.push_back(HaloEntry{Vector3f(0, 0, 0), ColorRGBA32(0, 0, 0, 255), 1.0f, handle, 1});
    return handle;
}

void HaloManager::UpdateHalo(int32_t handle, const Vector3f& position, ColorRGBA32 color, float size, int32_t layerMask)
{
    for (HaloEntry& entry : m_Halos)
        if (entry.handle == handle)
        {
            entry.position = position;
            entry.color = color;
            entry.size = size;
            entry.layerMask = layerMask;
            return;
        }
}

void HaloManager::DeleteHalo(int32_t handle)
{
    for (std::vector<HaloEntry>::iterator it = m_Halos.begin(); it != m_Halos.end(); ++it)
        if (it->handle == handle)
        {
            m_Halos.erase(it);
            return;
        }
}

uint32_t HaloManager::WriteHaloVertices(const std::vector<HaloEntry>& halos, const float worldToCamera[16],
                                        uint32_t cullingMask, void* out)
{
    Matrix4x4f view;
    for (int i = 0; i < 16; i++)
        view.GetPtr()[i] = worldToCamera[i];
    HaloVertex* v = static_cast<HaloVertex*>(out);
    const size_t n = halos.size() < kMaxDrawnHalos ? halos.size() : kMaxDrawnHalos;
    uint32_t written = 0;
    for (size_t i = 0; i < n; i++)
    {
        const HaloEntry& halo = halos[i];
        const Vector3f p = view.MultiplyPoint3(halo.position);
        const float s = halo.size;
        // Closer than one size (or behind), NaN included, and layers the camera does not render are skipped.
        if (!(p.z <= -s) || (cullingMask & uint32_t(halo.layerMask)) == 0)
            continue;
        ColorRGBA32 color = halo.color;
        if (p.z > -2.0f * s)
        {
            // Fades in between one and two sizes in front of the camera.
            const uint32_t k = uint32_t(std::trunc(255.0f * (-p.z / s - 1.0f) + 0.5f)) + 1u;
            color = ColorRGBA32(uint8_t((color.r * k) >> 8), uint8_t((color.g * k) >> 8), uint8_t((color.b * k) >> 8),
                                uint8_t((color.a * k) >> 8));
        }
        const uint32_t c = color.GetUInt32();
        const HaloVertex centre = MakeVertex(p.x, p.y, p.z + 0.333f * s, c, 0.5f, 0.5f);
        const HaloVertex rim[9] = {
            MakeVertex(p.x - s, p.y, p.z, c, 0.0f, 0.5f),     MakeVertex(p.x - s, p.y - s, p.z, c, 0.0f, 0.0f),
            MakeVertex(p.x, p.y - s, p.z, c, 0.5f, 0.0f),     MakeVertex(p.x + s, p.y - s, p.z, c, 1.0f, 0.0f),
            MakeVertex(p.x + s, p.y, p.z, c, 1.0f, 0.5f),     MakeVertex(p.x + s, p.y + s, p.z, c, 1.0f, 1.0f),
            MakeVertex(p.x, p.y + s, p.z, c, 0.5f, 1.0f),     MakeVertex(p.x - s, p.y + s, p.z, c, 0.0f, 1.0f),
            MakeVertex(p.x - s, p.y, p.z, c, 0.0f, 0.5f),
        };
        // C, C, L, C, BL, ... TL, C, L, C, C: the doubled centre joins consecutive halos with degenerate triangles.
        *v++ = centre;
        for (const HaloVertex& point : rim)
        {
            *v++ = centre;
            *v++ = point;
        }
        *v++ = centre;
        *v++ = centre;
        written += kHaloVerticesPerHalo;
    }
    return written;
}

void HaloManager::RenderRenderable()
{
    if (m_Halos.empty() || !IsGfxDeviceCreated())
        return;
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera == nullptr)
        return;
    const CullingOutput* output = camera->GetRenderQueues().GetCullingOutput();
    if (output != nullptr && output->replacementShader != nullptr)
        return;
    Orvel::Material* material = GetHaloMaterial();
    if (material == nullptr)
        return;
    const size_t n = m_Halos.size() < kMaxDrawnHalos ? m_Halos.size() : kMaxDrawnHalos;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& buffer = device.GetSharedDynamicBuffer();
    void* vertices = nullptr;
    if (!buffer.ReserveChunk(kHaloChannelMask, uint32_t(n * kHaloVerticesPerHalo), 0, kPrimitiveTriangleStripDeprecated,
                             &vertices, nullptr) ||
        vertices == nullptr)
        return;
    const uint32_t written =
        WriteHaloVertices(m_Halos, camera->GetWorldToCameraMatrix().GetPtr(), camera->GetCullingMask(), vertices);
    buffer.CommitChunk(written, 0);
    SavedDeviceMatrices saved(device);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity.GetPtr());
    const VertexChannelBinding* channels = material->SetPass(0);
    if (channels != nullptr && written > 0)
        buffer.DrawCommittedChunk(*channels);
}

HaloManager* GetHaloManager()
{
    Object* manager = GetGlobalManager(kHaloManager);
    if (manager == nullptr || !Object::IsDerivedFrom(manager->GetCachedClassID(), HaloManager::kClassID))
        return nullptr;
    return static_cast<HaloManager*>(manager);
}

Orvel::Material* GetHaloMaterial()
{
    Orvel::Material* existing = PPtr<Orvel::Material>(s_HaloMaterialID).Get();
    if (existing != nullptr && existing->GetShader() != nullptr)
        return existing;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/Internal-Halo") : nullptr;
    if (shader == nullptr)
        return nullptr;
    // A material whose shader went away (an unloaded resource file) takes the shader found now.
    if (existing != nullptr)
    {
        existing->SetShader(shader);
        return existing;
    }
    Orvel::Material* material = Orvel::Material::CreateMaterial(shader, kHaloMaterialHideFlags);
    if (material == nullptr)
        return nullptr;
    material->SetName("Halo");
    s_HaloMaterialID = material->GetInstanceID();
    return material;
}
