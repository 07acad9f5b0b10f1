// The rendering classes' registration (with the one-frame renderers' pools), and their entries in the level integration's lightmap slots.
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/Flare.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/Halo.h"
#include "Runtime/Rendering/HaloManager.h"
#include "Runtime/Rendering/ImageFilters.h"
#include "Runtime/Rendering/IntermediateRenderer.h"
#include "Runtime/Rendering/LODGroup.h"
#include "Runtime/Rendering/LightPrePass.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/ObjectDrawState.h"
#include "Runtime/Rendering/OcclusionArea.h"
#include "Runtime/Rendering/OcclusionPortal.h"
#include "Runtime/Rendering/Pipeline.h"
#include "Runtime/Rendering/Projector.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/RendererAnimationBinding.h"
#include "Runtime/Rendering/SceneSettings.h"
#include "Runtime/Rendering/Skybox.h"
#include "Runtime/Rendering/WindZone.h"

IMPLEMENT_OBJECT_CLASS(Pipeline)

namespace
{
int32_t RendererLightmapIndex(Object* renderer) { return static_cast<Renderer*>(renderer)->GetLightmapIndexRaw(); }

void SetRendererLightmapIndex(Object* renderer, int32_t index) { static_cast<Renderer*>(renderer)->SetLightmapIndex(index); }

void InitializeRendererClass()
{
    Renderer::InitializeClass();
    RegisterRendererAnimationBindings();
    CreateIntermediateRendererPools();
    LightmapSlots& slots = GetLightmapSlots();
    slots.rendererLightmapIndex = &RendererLightmapIndex;
    slots.setRendererLightmapIndex = &SetRendererLightmapIndex;
}

void CleanupRendererClass()
{
    Renderer::CleanupClass();
    CleanupRendererAnimationBindings();
    DestroyIntermediateRendererPools();
    LightmapSlots& slots = GetLightmapSlots();
    if (slots.rendererLightmapIndex == &RendererLightmapIndex)
    {
        slots.rendererLightmapIndex = nullptr;
        slots.setRendererLightmapIndex = nullptr;
    }
}

void InitializeLightmapSettingsClass()
{
    LightmapSettings::InitializeClass();
    RegisterLightmapKeywords();
}

void InitializeCameraClass()
{
    Camera::InitializeClass();
    InstallScriptImageFilterSlots();
    RegisterPrePassNames();
}

void RegisterRenderingClasses()
{
    REGISTER_CLASS_CALLBACKS(GraphicsSettings, &GraphicsSettings::InitializeClass, nullptr, &GraphicsSettings::CleanupClass);
    REGISTER_CLASS_CALLBACKS(Camera, &InitializeCameraClass, nullptr, &RemoveScriptImageFilterSlots);
    REGISTER_CLASS_CALLBACKS(Renderer, &InitializeRendererClass, nullptr, &CleanupRendererClass);
    REGISTER_CLASS_CALLBACKS(Pipeline, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(SceneSettings, &SceneSettings::InitializeClass, nullptr, &SceneSettings::CleanupClass);
    REGISTER_CLASS_CALLBACKS(RenderSettings, &RenderSettings::InitializeClass, &RenderSettings::PostInitializeClass,
                             &RenderSettings::CleanupClass);
    REGISTER_CLASS_CALLBACKS(Light, &Light::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(HaloManager, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Halo, &Halo::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(HaloLayer, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Flare, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(LensFlare, &LensFlare::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(FlareLayer, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(WindZone, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(LODGroup, &LODGroup::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(OcclusionArea, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(OcclusionPortal, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Projector, &Projector::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Skybox, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(LightmapSettings, &InitializeLightmapSettingsClass, nullptr, &LightmapSettings::CleanupClass);
    REGISTER_CLASS_CALLBACKS(LightProbes, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(LightProbeGroup, nullptr, nullptr, nullptr);
}
} // namespace
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterRenderingClasses);
