// The render loop's image-filter step, and the script layer's way of adding its filters to a camera.
#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/ImageFilters.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Rendering/ScreenRects.h"
#include "Runtime/Scene/ScriptCallbackSlots.h"
#include "Runtime/Textures/RenderTexture.h"

void RunCameraImageFilters(CameraRenderQueues& queues, RenderTexture* target, bool opaqueOnly)
{
    Camera& camera = queues.GetCamera();
    ImageFilters& filters = queues.GetImageFilters();
    const ImageFilters::Stage stage = opaqueOnly ? ImageFilters::kOpaqueStage : ImageFilters::kFinalStage;
    const bool intoTexture = camera.NeedsIntermediateTarget();
    // The final stage also ends the chain of a camera that drew into a texture without final filters.
    const bool runs = !filters.GetFilters(stage).empty() || (!opaqueOnly && filters.GetFirstTarget() != nullptr);
    if (!runs || !IsGfxDeviceCreated())
        return;
    const bool direct = camera.RendersDirectlyToBackBuffer();
    if (direct)
    {
        const Rectf rect = camera.GetPixelRect();
        const float pixels[4] = {rect.x, rect.y, rect.width, rect.height};
        const RectInt grab = RectfToRectInt(pixels);
        if (RenderTexture* source = filters.GetStageSource(stage, intoTexture, direct))
        {
            const int width = std::min(grab.width, source->GetDataWidth());
            const int height = std::min(grab.height, source->GetDataHeight());
            source->GrabPixels(grab.x, grab.y, width, height);
            source->CorrectVerticalTexelSize(true);
        }
    }
    filters.Render(target, intoTexture, stage, direct, camera.GetUsingHDR());
    // Later drawing goes where the opaque filters left the picture.
    if (opaqueOnly && !direct)
        Camera::SetupRender(&camera, Camera::kRenderSetViewport | Camera::kRenderAlternateTarget);
}

namespace
{
// The script layer hands over one way of running "OnRenderImage"; filters of scripts run through it.
Orvel::ScriptImageFilterFunction s_ScriptRender = nullptr;

void RenderScriptFilter(Object& object, RenderTexture* source, RenderTexture* destination)
{
    if (s_ScriptRender != nullptr)
        s_ScriptRender(static_cast<Orvel::Behaviour&>(object), source, destination);
}

Camera* AsCamera(Object& object)
{
    return object.IsDerivedFromClassID(Camera::kClassID) ? static_cast<Camera*>(&object) : nullptr;
}

void AddScriptFilter(Object& camera, Orvel::Behaviour& behaviour, Orvel::ScriptImageFilterFunction render,
                     bool transformsToLDR, bool opaque)
{
    Camera* target = AsCamera(camera);
    if (target == nullptr || render == nullptr)
        return;
    s_ScriptRender = render;
    target->AddImageFilter(ImageFilter{&behaviour, &RenderScriptFilter, transformsToLDR, opaque});
}

void RemoveScriptFilter(Object& camera, Orvel::Behaviour& behaviour)
{
    if (Camera* target = AsCamera(camera))
        target->RemoveImageFilter(&behaviour, &RenderScriptFilter);
}

const Orvel::ScriptImageFilterSlots kScriptImageFilterSlots = {&AddScriptFilter, &RemoveScriptFilter};
} // namespace

void InstallScriptImageFilterSlots() { Orvel::SetScriptImageFilterSlots(&kScriptImageFilterSlots); }

void RemoveScriptImageFilterSlots()
{
    if (Orvel::GetScriptImageFilterSlots() == &kScriptImageFilterSlots)
        Orvel::SetScriptImageFilterSlots(nullptr);
}
