// The camera's choice of sky and its drawing at the skybox's point of the render loop.
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/Skybox.h"
#include "Runtime/Scene/GameObject.h"

Orvel::Material* Camera::GetSkyboxMaterial() const
{
    Skybox* own = QueryComponent<Skybox>();
    if (own != nullptr && own->GetEnabled())
        if (Orvel::Material* material = own->GetMaterial())
            return material;
    RenderSettings* settings = GetRenderSettings();
    return settings != nullptr ? settings->GetSkyboxMaterial().Get() : nullptr;
}

void Camera::RenderSkybox()
{
    if (m_ClearFlags != kCameraClearSkybox)
        return;
    if (Orvel::Material* material = GetSkyboxMaterial())
        DrawSkybox(material, *this);
}
