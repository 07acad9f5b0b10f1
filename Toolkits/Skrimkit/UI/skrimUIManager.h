#pragma once
// The scene's one UI input driver: once a frame it reads the touches (or the mouse as a touch), finds the UI item
// under each pointer by raycasting through the UI cameras from the highest depth down, and drives the items'
// press, release, click and hover. Single-touch mode holds one press and tracks mouse hover; multi-touch mode holds
// up to five presses and no hover. It also raises the frame's any-press, input-update and scroll-wheel events.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Skrimkit/UI/skrimUIInputTouch.h"

namespace Skrimkit
{
class skrimUICamera;
class skrimUIItem;

class skrimUIManager : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUIManager)
public:
    static constexpr int32_t kMaxTouches = 5;

    ORVEL_DECLARE_FIELD(uiCamera, managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD_WITH(sortedCameras, (.NotSerialized()), managed::Ref<System::Collections::Generic::List<skrimUICamera>>);
    ORVEL_DECLARE_FIELD(uiCameraLayerMask, int32_t);
    ORVEL_DECLARE_FIELD_WITH(inputEnabled, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD(checkForHovers, bool);
    ORVEL_DECLARE_FIELD_WITH(pressedItem, (.NotSerialized()), managed::Ref<skrimUIItem>);
    ORVEL_DECLARE_FIELD_WITH(overItem, (.NotSerialized()), managed::Ref<skrimUIItem>);
    ORVEL_DECLARE_FIELD_WITH(pressedItemTouch, (.NotSerialized()), skrimUIInputTouch);
    ORVEL_DECLARE_FIELD_WITH(areHoverEventsTracked, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD(useMultiTouch, bool);
    ORVEL_DECLARE_FIELD_WITH(allTouches, (.NotSerialized()), managed::Ref<managed::Array<skrimUIInputTouch>>);
    ORVEL_DECLARE_FIELD_WITH(pressedItems, (.NotSerialized()), managed::Ref<System::Collections::Generic::List<skrimUIItem>>);
    ORVEL_DECLARE_FIELD_WITH(pressedItemsPerTouch, (.NotSerialized()), managed::Ref<managed::Array<skrimUIItem>>);
    ORVEL_DECLARE_FIELD_WITH(touchCount, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(mouseDownFirstPos, (.NotSerialized()), OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD_WITH(primaryTouch, (.NotSerialized()), skrimUIInputTouch);
    ORVEL_DECLARE_FIELD_WITH(secondaryTouch, (.NotSerialized()), skrimUIInputTouch);
    ORVEL_DECLARE_FIELD_WITH(resultTouch, (.NotSerialized()), skrimUIInputTouch);
    ORVEL_DECLARE_FIELD_WITH(hitItem, (.NotSerialized()), managed::Ref<skrimUIItem>);
    // Multi-touch mode: the item of the last touch that began this frame and pressed something.
    ORVEL_DECLARE_FIELD_WITH(lastBeganItem, (.NotSerialized().Private()), managed::Ref<skrimUIItem>);
    ORVEL_DECLARE_FIELD(OnAnyPress, managed::Event<void()>);
    ORVEL_DECLARE_FIELD(OnInputUpdate, managed::Event<void()>);
    ORVEL_DECLARE_FIELD(OnScrollWheel, managed::Event<void(float)>);

    ORVEL_DECLARE_STATIC_FIELD(instance, managed::Ref<skrimUIManager>);
    ORVEL_DECLARE_STATIC_FIELD(allCameras, managed::Ref<System::Collections::Generic::List<skrimUICamera>>);

    void Ctor();

    ORVEL_DECLARE_STATIC_METHOD(get_Instance, managed::Ref<skrimUIManager>());
    ORVEL_DECLARE_STATIC_METHOD(get_ExistingInstance, managed::Ref<skrimUIManager>());
    ORVEL_DECLARE_STATIC_METHOD(CameraForLayerOf, managed::Ref<OrvelEngine::Camera>(OrvelEngine::GameObject* go));
    ORVEL_DECLARE_STATIC_METHOD(RegisterCamera, void(skrimUICamera* camera));
    ORVEL_DECLARE_STATIC_METHOD(UnregisterCamera, void(skrimUICamera* camera));
    // The registered cameras, created empty on first use.
    static managed::Ref<System::Collections::Generic::List<skrimUICamera>> Cameras();

    ORVEL_DECLARE_METHOD(get_InputEnabled, bool());
    ORVEL_DECLARE_METHOD(set_InputEnabled, void(bool value));
    ORVEL_DECLARE_METHOD(get_UseMultiTouch, bool());
    ORVEL_DECLARE_METHOD(set_UseMultiTouch, void(bool value));
    ORVEL_DECLARE_METHOD(get_UICamera, managed::Ref<OrvelEngine::Camera>());
    ORVEL_DECLARE_METHOD(set_UICamera, void(OrvelEngine::Camera* value));
    ORVEL_DECLARE_METHOD(get_PressedItem, managed::Ref<skrimUIItem>());
    ORVEL_DECLARE_METHOD(get_PressedItemsPerTouch, managed::Ref<managed::Array<skrimUIItem>>());
    ORVEL_DECLARE_METHOD(ReleaseChildPressesOf, void(skrimUIItem* item));
    ORVEL_DECLARE_METHOD(RaycastForItem, managed::Ref<skrimUIItem>(OrvelEngine::Vector2 screenPoint));
    ORVEL_DECLARE_METHOD(SortCameras, void());
    ORVEL_DECLARE_METHOD(UpdateSingleTouchInput, void());
    ORVEL_DECLARE_METHOD(UpdateMultiTouchInput, void());
    ORVEL_DECLARE_METHOD(ApplyHoverSetting, void());
    ORVEL_DECLARE_METHOD(AddCameraComponent, void(OrvelEngine::Camera* camera));

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());

private:
    void RunInputMode();
    // Single-touch mode: the mouse or the frame's touches into primaryTouch / secondaryTouch / resultTouch.
    void ReadSingleTouch(bool& beganFound, bool& touchFound);
    void UpdateHover(bool touchFound);
    void ReadMultiTouch();
    void UpdatePressedItems();
};
} // namespace Skrimkit
