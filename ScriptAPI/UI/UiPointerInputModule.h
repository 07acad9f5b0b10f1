#pragma once
// OrvelEngine.UI.UiPointerInputModule: the base of the modules that drive pointers. It keeps one pointer data per
// id from frame to frame (the mouse's buttons -1, -2 and -3, touches by finger id), fills it from a touch or the
// mouse with the first hit under it, and runs what both kinds of pointer share: hover, dragging past a
// threshold, dropping the selection on a press elsewhere, and the press and release that send down, up, click
// (counting presses 0.3 s apart), potential drag, drop and end drag.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/UI/UiInputModuleBase.h"
#include "ScriptAPI/UI/UiMouseFrame.h"
#include "ScriptAPI/UI/UiPointerEventData.h"

namespace OrvelEngine::UI
{
inline constexpr int32_t kLeftMousePointerId = -1;
inline constexpr int32_t kRightMousePointerId = -2;
inline constexpr int32_t kMiddleMousePointerId = -3;
// Touch phases as the input API reports them.
inline constexpr int32_t kUiTouchBegan = 0, kUiTouchMoved = 1, kUiTouchStationary = 2, kUiTouchEnded = 3,
                          kUiTouchCanceled = 4;
// Presses on one object closer together than this count on.
inline constexpr float kMultiClickWindow = 0.3f;

class UiPointerInputModule : public UiInputModuleBase
{
    ORVEL_CLASS(UiPointerInputModule)
public:
    using PointerMap = System::Collections::Generic::Dictionary<int32_t, UiPointerEventData>;

    ORVEL_DECLARE_FIELD_WITH(pointerData, (.Protected().NotSerialized()), managed::Ref<PointerMap>);
    ORVEL_DECLARE_FIELD_WITH(mouseState, (.Private().NotSerialized().ReadOnly()), managed::Ref<UiMouseFrame>);

    void Ctor();
    ORVEL_DECLARE_VIRTUAL(PointerDataForMouse, managed::Ref<UiMouseFrame>(int32_t pointerId));
    // The same for pointer id 0 (the id is not used).
    managed::Ref<UiMouseFrame> PointerDataForMouse() { return PointerDataForMouse(int32_t(0)); }
    ORVEL_DECLARE_VIRTUAL(DeliverMoveEvents, void(UiPointerEventData* pointerEvent));
    ORVEL_DECLARE_VIRTUAL(DeliverDragEvents, void(UiPointerEventData* pointerEvent));
    ORVEL_OVERRIDE(IsPointerOverObject, bool(int32_t pointerId));

    // True when the data was made now (create set and no data for the id yet).
    bool FetchPointerData(int32_t id, managed::Ref<UiPointerEventData>& data, bool create);
    ORVEL_DECLARE_METHOD(ForgetPointerData, void(UiPointerEventData* data));
    ORVEL_DECLARE_METHOD(LatestPointerData, managed::Ref<UiPointerEventData>(int32_t pointerId));
    managed::Ref<UiPointerEventData> PointerDataForTouch(Touch input, bool& pressed, bool& released);
    ORVEL_DECLARE_STATIC_METHOD(CopyFromTo, void(UiPointerEventData* from, UiPointerEventData* to));
    ORVEL_DECLARE_STATIC_METHOD(ButtonFrameState, UiPressTransition(int32_t buttonId));
    ORVEL_DECLARE_STATIC_METHOD(DragShouldBegin,
                                bool(Vector2 pressPosition, Vector2 currentPosition, float threshold, bool useThreshold));
    ORVEL_DECLARE_METHOD(ClearSelection, void());
    ORVEL_DECLARE_METHOD(DeselectIfSelectionChanged, void(GameObject* currentOverGo, UiEventData* pointerEvent));
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();

protected:
    // The press and release of one pointer as both kinds of module run them; touches enter their object at the
    // press and leave the hovered chain by one exit at the release, the mouse enters the object under it afresh.
    void PressAndRelease(UiPointerEventData* pointerEvent, bool pressed, bool released, bool touch);

private:
    void Press(UiPointerEventData* pointerEvent, GameObject* over, bool touch);
    void Release(UiPointerEventData* pointerEvent, GameObject* over, bool touch);
    void RaycastInto(UiPointerEventData* pointerEvent);
};
} // namespace OrvelEngine::UI
