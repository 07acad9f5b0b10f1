#include "Runtime/Rendering/FlareTable.h"

#include <cmath>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Image/ColorConversion.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/Flare.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/Texture.h"

namespace
{
// Position, colour and first texture coordinate.
constexpr uint32_t kFlareChannelMask = 13;
constexpr uint32_t kFlareMaterialHideFlags = 13;
constexpr float kDirectionalRayLength = 10000.0f;

struct FlareVertex
{
    float x, y, z;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(FlareVertex) == 24, "flare vertices are 24 bytes");

int32_t s_FlareMaterialID = 0;

int FlareTextureProperty()
{
    static const int id = Vitrail::FastPropertyName("_FlareTexture").index;
    return id;
}

// Strictly inside: a source on the border counts as outside. Points behind the camera project mirrored into the
// viewport and are outside too.
bool InsideViewport(const Vector3f& v) { return v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f; }

// 1 when nothing lies between the camera and the source (or nothing can tell), else 0.
float RayTarget(const Vector3f& origin, const Vector3f& direction, float distance, uint32_t ignoreLayers)
{
    IRaycast* raycast = GetIRaycast();
    if (raycast == nullptr)
        return 1.0f;
    const float length = Magnitude(direction);
    if (!(length > 0.0f) || !(distance > 0.0f))
        return 1.0f;
    ModuleRaycastHit hit = {};
    const bool hitSomething =
        raycast->Raycast(Ray(origin, direction / length), int32_t(~ignoreLayers), hit, distance);
    return hitSomething ? 0.0f : 1.0f;
}
} // namespace

FlareImageRect FlareLayoutRect(int32_t layout, uint32_t m, float hx, float hy)
{
    if (layout == 0)
    {
        if (m == 0)
            return {hx, 1.0f - hx, hy, 0.5f - hy};
        const uint32_t k = m - 1, column = k % 2, row = k / 2;
        return {0.5f * column + hx, 0.5f * (column + 1) - hx, 0.5f + 0.25f * row + hy, 0.5f + 0.25f * (row + 1) - hy};
    }
    if (layout == 1)
    {
        if (m == 0)
            return {0.0f, 1.0f - hx, 0.0f, 0.5f - hy};
        if (m == 1)
            return {0.0f, 0.5f - hx, 0.5f, 0.75f - hy};
        if (m == 2)
            return {0.0f, 0.5f - hx, 0.75f, 1.0f - hy};
        const uint32_t k = m - 3, column = k % 2, row = k / 2;
        return {0.5f + 0.25f * column + hx, 0.5f + 0.25f * (column + 1) - hx, 0.5f + 0.125f * row + hy,
                0.5f + 0.125f * (row + 1) - hy};
    }
    // A layout below 0 has no row of its own: the whole sheet.
    if (layout < 0)
        return {hx, 1.0f - hx, hy, 1.0f - hy};
    const uint32_t n = uint32_t(layout - 1);
    const uint32_t column = m % n, row = m / n;
    const float step = 1.0f / float(n);
    return {column * step + hx, (column + 1) * step - hx, row * step + hy, (row + 1) * step - hy};
}

int32_t FlareTable::AddFlare()
{
    for (size_t i = 0; i < m_Flares.size(); i++)
        if (!m_Flares[i].used)
        {
            m_Flares[i].used = true;
            for (auto& [camera, fades] : m_CameraFades)
                fades[i] = 0.0f;
            return int32_t(i);
        }
    FlareEntry entry = {};
    entry.color = ColorRGBAf(0, 0, 0, 0);
    entry.layerBit = 0xFFFFFFFFu;
    entry.ignoreLayers = 0xFFFFFFFFu;
    entry.fadeSpeed = 3.0f;
    entry.brightness = 0.0f;
    entry.used = true;
    m_Flares.push_back(entry);
    for (auto& [camera, fades] : m_CameraFades)
        fades.push_back(0.0f);
    return int32_t(m_Flares.size() - 1);
}

void FlareTable::UpdateFlare(int32_t slot, int32_t flare, const Vector3f& position, bool directional,
                             const ColorRGBAf& color, uint32_t layerBit, uint32_t ignoreLayers, float brightness,
                             float fadeSpeed)
{
    if (slot < 0 || size_t(slot) >= m_Flares.size())
        return;
    FlareEntry& entry = m_Flares[size_t(slot)];
    entry.color = color;
    entry.position = position;
    entry.flare = flare;
    entry.layerBit = layerBit;
    entry.ignoreLayers = ignoreLayers;
    entry.brightness = brightness;
    entry.fadeSpeed = fadeSpeed;
    entry.directional = directional;
}

void FlareTable::DeleteFlare(int32_t slot)
{
    if (slot >= 0 && size_t(slot) < m_Flares.size())
        m_Flares[size_t(slot)].used = false;
}

void FlareTable::AddCamera(const Camera& camera)
{
    m_CameraFades[camera.GetInstanceID()] = std::vector<float>(m_Flares.size(), 0.0f);
}

void FlareTable::RemoveCamera(const Camera& camera) { RemoveCameraID(camera.GetInstanceID()); }

void FlareTable::RemoveCameraID(int32_t cameraInstanceID) { m_CameraFades.erase(cameraInstanceID); }

const std::vector<float>* FlareTable::GetFades(const Camera& camera) const
{
    std::map<int32_t, std::vector<float>>::const_iterator it = m_CameraFades.find(camera.GetInstanceID());
    return it != m_CameraFades.end() ? &it->second : nullptr;
}

void FlareTable::UpdateFades(Camera& camera, std::vector<float>& fades)
{
    const TimeManager* time = GetTimeManager();
    const float delta = time != nullptr ? time->GetDeltaTime() : 1.0f;
    const Vector3f origin = camera.GetPosition();
    for (size_t i = 0; i < m_Flares.size() && i < fades.size(); i++)
    {
        const FlareEntry& entry = m_Flares[i];
        if (!entry.used || (entry.layerBit & ~entry.ignoreLayers) == 0)
            continue;
        const float step = entry.fadeSpeed * delta;
        float target = 0.0f;
        if (entry.directional)
        {
            // The sun lies against the light's direction: that is where its flare is drawn and its ray cast.
            const Vector3f viewport = camera.WorldToViewportPoint(origin - entry.position);
            if (viewport.z > 0.0f && InsideViewport(viewport))
                target = RayTarget(origin, -entry.position, kDirectionalRayLength, entry.ignoreLayers);
        }
        else
        {
            const Vector3f viewport = camera.WorldToViewportPoint(entry.position);
            if (viewport.z > 0.0f && viewport.z < camera.GetFar() && InsideViewport(viewport))
            {
                const Vector3f toSource = entry.position - origin;
                target = RayTarget(origin, toSource, Magnitude(toSource), entry.ignoreLayers);
            }
        }
        float& fade = fades[i];
        if (target > fade)
            fade = std::min(fade + step, 1.0f);
        else if (target < fade)
            fade = std::max(fade - step * 0.5f, 0.0f);
    }
}

void FlareTable::Render()
{
    if (!IsGfxDeviceCreated())
        return;
    Orvel::Material* material = GetFlareMaterial();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (material == nullptr || material->GetShader() == nullptr || camera == nullptr)
        return;
    std::map<int32_t, std::vector<float>>::iterator found = m_CameraFades.find(camera->GetInstanceID());
    if (found == m_CameraFades.end())
        return;
    std::vector<float>& fades = found->second;
    UpdateFades(*camera, fades);

    GfxDevice& device = GetGfxDevice();
    SavedDeviceMatrices saved(device);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity.GetPtr());
    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    Texture* previous = nullptr;
    const VertexChannelBinding* channels = nullptr;
    for (size_t i = 0; i < m_Flares.size() && i < fades.size(); i++)
    {
        const FlareEntry& entry = m_Flares[i];
        Flare* flare = PPtr<Flare>(entry.flare).Get();
        if (!entry.used || !(fades[i] > 0.0f) || flare == nullptr)
            continue;
        const Vector3f p = entry.directional
                               ? worldToCamera.MultiplyVector3(entry.position * (-2.0f * camera->GetNear()))
                               : worldToCamera.MultiplyPoint3(entry.position);
        Texture* texture = flare->m_FlareTexture.Get();
        if (texture == nullptr)
            continue;
        if (texture != previous)
        {
            if (Vitrail::PropertySheet* sheet = Vitrail::GetGlobalProperties())
                sheet->SetTexture(FlareTextureProperty(), texture);
            channels = material->ApplyPassOfShader(0, material->GetShader(), 0);
            previous = texture;
        }
        if (channels != nullptr)
            DrawFlare(*flare, p, entry, *channels, fades[i] * entry.brightness);
    }
}

void FlareTable::DrawFlare(Flare& flare, const Vector3f& p, const FlareEntry& entry,
                           const VertexChannelBinding& channels, float brightness)
{
    if (flare.m_HalfTexel[0] == -1.0f && flare.m_HalfTexel[1] == -1.0f)
    {
        const Texture* texture = flare.m_FlareTexture.Get();
        flare.m_HalfTexel[0] = texture != nullptr ? 0.5f * texture->GetTexelSizeX() : 0.0f;
        flare.m_HalfTexel[1] = texture != nullptr ? 0.5f * texture->GetTexelSizeY() : 0.0f;
    }
    const float hx = flare.m_HalfTexel[0], hy = flare.m_HalfTexel[1];
    float dx = 1.0f, dy = 0.0f;
    const float planar = p.x * p.x + p.y * p.y;
    if (planar > 1e-5f)
    {
        const float length = std::sqrt(planar);
        dx = p.x / length;
        dy = p.y / length;
    }
    float b = brightness;
    if (flare.m_UseFog)
        if (const RenderSettings* settings = GetRenderSettings())
            b *= 1.0f - settings->CalcFogFactor(p.z);
    if (flare.m_Elements.empty() || flare.m_Elements.size() > 0xFFFFFFFFu / 4)
        return;
    const uint32_t vertexCount = uint32_t(flare.m_Elements.size() * 4);
    DynamicVBO& buffer = GetGfxDevice().GetSharedDynamicBuffer();
    void* memory = nullptr;
    if (!buffer.ReserveChunk(kFlareChannelMask, vertexCount, 0, kPrimitiveQuads, &memory, nullptr) || memory == nullptr)
        return;
    FlareVertex* v = static_cast<FlareVertex*>(memory);
    for (const FlareElement& element : flare.m_Elements)
    {
        const FlareImageRect r = FlareLayoutRect(flare.m_TextureLayout, element.m_ImageIndex, hx, hy);
        const float s = element.m_Size * p.z * 0.01f * (element.m_Zoom ? b : 1.0f);
        const float a = element.m_Rotate ? dx * s * 1.4f : s;
        const float c = element.m_Rotate ? dy * s * 1.4f : s;
        const float cx = (1.0f - element.m_Position) * p.x;
        const float cy = (1.0f - element.m_Position) * p.y;
        const StoredColorRGBAf& e = element.m_Color;
        ColorRGBAf color(e.r * b, e.g * b, e.b * b, e.a * b);
        if (element.m_UseLightColor)
        {
            color = ColorRGBAf(e.r * entry.color.r, e.g * entry.color.g, e.b * entry.color.b, e.a * entry.color.a);
            if (element.m_Fade)
                color = ColorRGBAf(color.r * b, color.g * b, color.b * b, color.a * b);
        }
        const uint32_t packed = ColorRGBAfToColorRGBA32(color).GetUInt32();
        *v++ = FlareVertex{cx - a, cy - c, p.z, packed, r.uMax, 1.0f - r.vTop};
        *v++ = FlareVertex{cx + c, cy - a, p.z, packed, r.uMin, 1.0f - r.vTop};
        *v++ = FlareVertex{cx + a, cy + c, p.z, packed, r.uMin, 1.0f - r.vBottom};
        *v++ = FlareVertex{cx - c, cy + a, p.z, packed, r.uMax, 1.0f - r.vBottom};
    }
    buffer.CommitChunk(vertexCount, 0);
    buffer.DrawCommittedChunk(channels);
}

FlareTable& GetFlareTable()
{
    // Kept for the process: sources and cameras destroyed during shutdown still leave it.
    static FlareTable* table = ORVEL_NEW(FlareTable, kMemRenderer)();
    static bool tried = (GetFlareMaterial(), true);
    (void)tried;
    return *table;
}

Orvel::Material* GetFlareMaterial()
{
    Orvel::Material* existing = PPtr<Orvel::Material>(s_FlareMaterialID).Get();
    if (existing != nullptr && existing->GetShader() != nullptr)
        return existing;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/Internal-Flare") : nullptr;
    if (shader == nullptr)
        return nullptr;
    // A material whose shader went away (an unloaded resource file) takes the shader found now.
    if (existing != nullptr)
    {
        existing->SetShader(shader);
        return existing;
    }
    Orvel::Material* material = Orvel::Material::CreateMaterial(shader, kFlareMaterialHideFlags);
    if (material == nullptr)
        return nullptr;
    material->SetName("Flare");
    s_FlareMaterialID = material->GetInstanceID();
    return material;
}
