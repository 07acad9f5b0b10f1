#pragma once
// Drives the engine camera beside it so that content authored for a native resolution shows at a chosen
// scale on any screen: picks the first matching resolution rule, computes the orthographic projection
// itself and records the visible and native areas in world units. It may take its settings from another
// toolkit camera and render a region of that parent's screen.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Skrimkit/Camera/skrimCameraSetup.h"

namespace Skrimkit
{
class skrimCamera : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimCamera)
public:
    static constexpr int32_t CurrentFormatVersion = 1;

    ORVEL_DECLARE_FIELD(formatVersion, int32_t);
    ORVEL_DECLARE_FIELD(setup, managed::Ref<skrimCameraSetup>);
    ORVEL_DECLARE_FIELD(resolutionRules, managed::Ref<managed::Array<skrimResolutionRule>>);
    ORVEL_DECLARE_FIELD(inheritFrom, managed::Ref<skrimCamera>);
    ORVEL_DECLARE_FIELD(nativeWidth, int32_t);
    ORVEL_DECLARE_FIELD(nativeHeight, int32_t);
    ORVEL_DECLARE_FIELD_WITH(engineCamera, (.NotSerialized().Private()), managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD(clipToParentViewport, bool);
    ORVEL_DECLARE_FIELD(viewportRegion, OrvelEngine::Vector4);
    ORVEL_DECLARE_FIELD_WITH(targetResolution, (.NotSerialized()), OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(zoomFactor, float);
    // A stored preview resolution that the run time never reads.
    ORVEL_DECLARE_FIELD(previewWidth, int32_t);
    ORVEL_DECLARE_FIELD(previewHeight, int32_t);
    ORVEL_DECLARE_FIELD_WITH(visibleArea, (.NotSerialized()), OrvelEngine::Rect);
    ORVEL_DECLARE_FIELD_WITH(nativeArea, (.NotSerialized()), OrvelEngine::Rect);
    ORVEL_DECLARE_FIELD(fullScreenRect, OrvelEngine::Rect);
    ORVEL_DECLARE_FIELD_WITH(settingsRoot, (.NotSerialized().Private()), managed::Ref<skrimCamera>);

    ORVEL_DECLARE_STATIC_FIELD(instance, managed::Ref<skrimCamera>);
    ORVEL_DECLARE_STATIC_FIELD(allCameras, managed::Ref<System::Collections::Generic::List<skrimCamera>>);
    // When set, the platform number the camera acts on instead of the engine's (tests set it).
    ORVEL_DECLARE_STATIC_FIELD(platformSeamSet, bool);
    ORVEL_DECLARE_STATIC_FIELD(platformSeam, int32_t);

    void Ctor();

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnPreCull, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());

    ORVEL_DECLARE_METHOD(UpdateCameraMatrices, void());
    // The projection for the rule (null: scale 1, no offset); fills visibleArea and nativeArea and may
    // set the engine camera's viewport.
    ORVEL_DECLARE_METHOD(ComputeProjection, OrvelEngine::Matrix4x4(skrimCamera* root, skrimResolutionRule* rule, bool apply));
    ORVEL_DECLARE_METHOD(get_CurrentRule, managed::Ref<skrimResolutionRule>());
    ORVEL_DECLARE_STATIC_METHOD(CameraForLayer, managed::Ref<skrimCamera>(int32_t layer));
    ORVEL_DECLARE_METHOD(WorldSizeOfPixel, float(float distance));

    ORVEL_DECLARE_STATIC_METHOD(get_Instance, managed::Ref<skrimCamera>());
    ORVEL_DECLARE_METHOD(get_engineCamera, managed::Ref<OrvelEngine::Camera>());
    ORVEL_DECLARE_METHOD(get_inheritFrom, managed::Ref<skrimCamera>());
    ORVEL_DECLARE_METHOD(set_inheritFrom, void(skrimCamera* value));
    // The camera whose setup, rules and native size this one uses.
    ORVEL_DECLARE_METHOD(get_SettingsRoot, managed::Ref<skrimCamera>());
    ORVEL_DECLARE_METHOD(get_NativeResolution, OrvelEngine::Vector2());
    ORVEL_DECLARE_METHOD(get_VisibleOffset, OrvelEngine::Vector2());
    ORVEL_DECLARE_METHOD(get_VisibleMax, OrvelEngine::Vector2());
    ORVEL_DECLARE_METHOD(get_VisibleSize, OrvelEngine::Vector2());
    ORVEL_DECLARE_METHOD(get_zoomFactor, float());
    ORVEL_DECLARE_METHOD(set_zoomFactor, void(float value));
    ORVEL_DECLARE_METHOD(get_ZoomScale, float());
    ORVEL_DECLARE_METHOD(set_ZoomScale, void(float value));

    // Brings stored data of an older layout to the current one, once.
    void Upgrade();
    static int32_t RunningPlatform();

private:
    void Register();
    managed::Ref<OrvelEngine::Camera> ScreenCamera();
};
} // namespace Skrimkit
