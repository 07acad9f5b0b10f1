#pragma once
// A camera's own sky: when the camera clears with the skybox, this component's material replaces the scene's
// skybox material. DrawSkybox draws a sky material as a huge cube around a camera with its far plane at
// infinity.
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Scene/Behaviour.h"

class Camera;

class Skybox : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(Skybox, Orvel::Behaviour, 45)
    DECLARE_OBJECT_SERIALIZE()
public:
    Skybox(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    // The referenced material; none for an empty reference or one naming anything else.
    Orvel::Material* GetMaterial() const;
    void SetMaterial(Orvel::Material* material);

private:
    PPtr<Orvel::Material> m_CustomSkybox;
};

// Draws the sky for the camera into the current target; nothing without a material. The device's world, view
// and projection matrices are the same afterwards.
void DrawSkybox(Orvel::Material* material, const Camera& camera);

// The half-size of the sky cube and the near plane of its projection for a camera's clip planes.
float SkyboxHalfSize(float farClip);
float SkyboxNearPlane(float nearClip);
