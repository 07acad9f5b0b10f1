#include "Runtime/Rendering/Flare.h"

#include <cmath>

#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/FlareTable.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Textures/Texture.h"

IMPLEMENT_OBJECT_CLASS(Flare)
IMPLEMENT_OBJECT_SERIALIZE(Flare)
IMPLEMENT_OBJECT_CLASS(LensFlare)
IMPLEMENT_OBJECT_SERIALIZE(LensFlare)
IMPLEMENT_OBJECT_CLASS(FlareLayer)
IMPLEMENT_OBJECT_SERIALIZE(FlareLayer)

namespace
{
float FlareFiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

void RepairColor(StoredColorRGBAf& color, const StoredColorRGBAf& fallback)
{
    color.r = FlareFiniteOr(color.r, fallback.r);
    color.g = FlareFiniteOr(color.g, fallback.g);
    color.b = FlareFiniteOr(color.b, fallback.b);
    color.a = FlareFiniteOr(color.a, fallback.a);
}
} // namespace

Flare::Flare(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_TextureLayout(0), m_UseFog(true), m_HalfTexel{-1.0f, -1.0f}
{
}

void Flare::Reset()
{
    Super::Reset();
    m_Elements.assign(1, FlareElement());
    m_UseFog = true;
    m_TextureLayout = 0;
}

void Flare::CheckConsistency()
{
    Super::CheckConsistency();
    // NaN or infinite element values from a file would reach every vertex of the flare.
    const FlareElement defaults;
    for (FlareElement& element : m_Elements)
    {
        element.m_Position = FlareFiniteOr(element.m_Position, defaults.m_Position);
        element.m_Size = FlareFiniteOr(element.m_Size, defaults.m_Size);
        RepairColor(element.m_Color, defaults.m_Color);
    }
}

void Flare::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    m_HalfTexel[0] = -1.0f;
    m_HalfTexel[1] = -1.0f;
}

LensFlare::LensFlare(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Color{1, 1, 1, 0}, m_Brightness(1.0f), m_FadeSpeed(3.0f), m_Directional(false),
      m_Slot(-1)
{
    m_IgnoreLayers.m_Bits = 6;
}

LensFlare::~LensFlare()
{
    if (m_Slot != -1)
        GetFlareTable().DeleteFlare(m_Slot);
}

void LensFlare::InitializeClass() { RegisterMessageMethod<LensFlare, &LensFlare::TransformChanged>(kOnTransformChanged); }

void LensFlare::Reset()
{
    Super::Reset();
    m_Color = StoredColorRGBAf{1, 1, 1, 0};
    m_Brightness = 1.0f;
    m_FadeSpeed = 3.0f;
    m_IgnoreLayers.m_Bits = 6;
    m_Directional = false;
}

void LensFlare::CheckConsistency()
{
    Super::CheckConsistency();
    m_Brightness = FlareFiniteOr(m_Brightness, 1.0f);
    m_FadeSpeed = FlareFiniteOr(m_FadeSpeed, 3.0f);
    RepairColor(m_Color, StoredColorRGBAf{1, 1, 1, 0});
}

void LensFlare::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    if ((mode & 1) == 0 && m_Slot != -1)
        WriteEntry();
}

void LensFlare::JoinManagers()
{
    m_Slot = GetFlareTable().AddFlare();
    WriteEntry();
}

void LensFlare::LeaveManagers()
{
    GetFlareTable().DeleteFlare(m_Slot);
    m_Slot = -1;
}

void LensFlare::TransformChanged()
{
    if (m_Slot != -1)
        WriteEntry();
}

void LensFlare::WriteEntry()
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    Vector3f position(0, 0, 0);
    if (transform != nullptr)
        position = m_Directional ? transform->TransformDirection(Vector3f(0, 0, 1)) : transform->GetPosition();
    const uint32_t layerBit = gameObject != nullptr ? 1u << (gameObject->GetLayer() & 31) : 1u;
    GetFlareTable().UpdateFlare(m_Slot, m_Flare.GetInstanceID(), position, m_Directional,
                                ColorRGBAf(m_Color.r, m_Color.g, m_Color.b, m_Color.a), layerBit, m_IgnoreLayers.m_Bits,
                                m_Brightness, m_FadeSpeed);
}

void FlareLayer::JoinManagers()
{
    if (Camera* camera = QueryComponent<Camera>())
    {
        GetFlareTable().AddCamera(*camera);
        m_CameraID = camera->GetInstanceID();
    }
}

void FlareLayer::LeaveManagers()
{
    if (m_CameraID != 0)
        GetFlareTable().RemoveCameraID(m_CameraID);
    m_CameraID = 0;
}
