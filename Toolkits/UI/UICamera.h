#pragma once
// The toolkit's event system: a behaviour on a camera. Every enabled one joins the class-wide list,
// sorted deepest camera first; the first active one (the primary) turns touches, mouse buttons, keys
// and controller axes into named messages for the object under the pointer or the selected object.
// Every event camera takes part in hit testing. All class-wide state is shared by every event camera.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/RaycastHit.h"
#include "Toolkits/UI/PexaList.h"

class UICamera : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UICamera)
public:
    using GameObject = OrvelEngine::GameObject;
    using Vector2 = OrvelEngine::Vector2;
    using Vector3 = OrvelEngine::Vector3;
    using RaycastHit = OrvelEngine::RaycastHit;

    enum class HitMode : int32_t
    {
        World = 0,    // one ray cast, nearest hit
        Widgets = 1,  // every hit along the ray, ordered by widget depth
        World2D = 2,  // a 2D overlap where the ray meets z = 0
    };
    enum class InputKind : int32_t
    {
        Mouse = 0,
        Touch = 1,
        Controller = 2,
    };
    enum class ClickPolicy : int32_t
    {
        Never = 0,
        Always = 1,
        UnlessMoved = 2,  // a press that moved past the click distance is no click
    };

    // One mouse button, one finger, or the keys and controller together.
    class PointerState : public System::Object
    {
        ORVEL_CLASS(PointerState)
    public:
        ORVEL_DECLARE_FIELD(position, Vector2);
        ORVEL_DECLARE_FIELD(previousPosition, Vector2);
        ORVEL_DECLARE_FIELD(delta, Vector2);
        ORVEL_DECLARE_FIELD(totalDelta, Vector2);
        ORVEL_DECLARE_FIELD(pressCamera, managed::Ref<OrvelEngine::Camera>);
        ORVEL_DECLARE_FIELD(previousTarget, managed::Ref<GameObject>);
        ORVEL_DECLARE_FIELD(target, managed::Ref<GameObject>);
        ORVEL_DECLARE_FIELD(pressTarget, managed::Ref<GameObject>);
        ORVEL_DECLARE_FIELD(dragTarget, managed::Ref<GameObject>);
        ORVEL_DECLARE_FIELD(lastClickTime, float);
        ORVEL_DECLARE_FIELD(clickPolicy, ClickPolicy);
        ORVEL_DECLARE_FIELD(isNew, bool);
        ORVEL_DECLARE_FIELD(isDown, bool);
        ORVEL_DECLARE_FIELD(isDragging, bool);

        void Ctor()
        {
            clickPolicy = ClickPolicy::Always;
            isNew = true;
            // Never clicked: the first click, however soon after start, is no double click.
            lastClickTime = -kDoubleClickSeconds;
        }
    };

    struct HitEntry
    {
        ORVEL_STRUCT(HitEntry)
        ORVEL_DECLARE_FIELD(depth, int32_t);
        ORVEL_DECLARE_FIELD(hit, RaycastHit);
        // Field-by-field identity, for the toolkit list's searches.
        bool SameAs(const HitEntry& other) const;
    };

    using ScreenSizeHandler = managed::Delegate<void()>;
    using InputHook = managed::Delegate<void()>;
    using Pointers = System::Collections::Generic::Dictionary<int32_t, managed::Ref<PointerState>>;

    // Standard pointer ids and key codes.
    static constexpr int32_t kControllerPointerId = -100;
    static constexpr int32_t kFirstMouseKey = 323;
    static constexpr float kDoubleClickSeconds = 0.35f;
    static constexpr float kMouseRetestSeconds = 0.02f;

    ORVEL_DECLARE_FIELD(hitMode, HitMode);
    ORVEL_DECLARE_FIELD(hitLayers, int32_t);
    ORVEL_DECLARE_FIELD(showDebugInfo, bool);
    ORVEL_DECLARE_FIELD(acceptMouse, bool);
    ORVEL_DECLARE_FIELD(acceptTouch, bool);
    ORVEL_DECLARE_FIELD(multiTouch, bool);
    ORVEL_DECLARE_FIELD(acceptKeys, bool);
    ORVEL_DECLARE_FIELD(acceptController, bool);
    ORVEL_DECLARE_FIELD(tooltipStays, bool);
    ORVEL_DECLARE_FIELD(tooltipWait, float);
    ORVEL_DECLARE_FIELD(mouseDragPixels, float);
    ORVEL_DECLARE_FIELD(mouseClickPixels, float);
    ORVEL_DECLARE_FIELD(touchDragPixels, float);
    ORVEL_DECLARE_FIELD(touchClickPixels, float);
    ORVEL_DECLARE_FIELD(hitRange, float);
    ORVEL_DECLARE_FIELD(scrollAxis, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(verticalAxis, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(horizontalAxis, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(submitKeyA, int32_t);
    ORVEL_DECLARE_FIELD(submitKeyB, int32_t);
    ORVEL_DECLARE_FIELD(cancelKeyA, int32_t);
    ORVEL_DECLARE_FIELD(cancelKeyB, int32_t);
    ORVEL_DECLARE_FIELD_WITH(tooltipTarget, (.NotSerialized()), managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD_WITH(cachedCamera, (.Private()), managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD_WITH(tooltipDue, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(nextMouseHitTest, (.NotSerialized()), float);

    // Class-wide state.
    ORVEL_DECLARE_STATIC_FIELD(cameras, managed::Ref<PexaList<UICamera>>);
    ORVEL_DECLARE_STATIC_FIELD(screenSizeChanged, managed::Ref<ScreenSizeHandler>);
    ORVEL_DECLARE_STATIC_FIELD(extraInput, managed::Ref<InputHook>);
    ORVEL_DECLARE_STATIC_FIELD(tooltipsEnabled, bool);
    ORVEL_DECLARE_STATIC_FIELD(lastPointerPosition, Vector2);
    ORVEL_DECLARE_STATIC_FIELD(lastHitInfo, RaycastHit);
    ORVEL_DECLARE_STATIC_FIELD(processing, managed::Ref<UICamera>);
    ORVEL_DECLARE_STATIC_FIELD(eventCamera, managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_STATIC_FIELD(inputKind, InputKind);
    ORVEL_DECLARE_STATIC_FIELD(pointerId, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(eventKey, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(pointer, managed::Ref<PointerState>);
    ORVEL_DECLARE_STATIC_FIELD(textInputFocused, bool);
    ORVEL_DECLARE_STATIC_FIELD(eventMirror, managed::Ref<GameObject>);
    ORVEL_DECLARE_STATIC_FIELD(missTarget, managed::Ref<GameObject>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(selectedObject, (.Private()), managed::Ref<GameObject>);
    ORVEL_DECLARE_STATIC_FIELD(pendingSelection, managed::Ref<GameObject>);
    ORVEL_DECLARE_STATIC_FIELD(pendingSelectionKind, InputKind);
    ORVEL_DECLARE_STATIC_FIELD(mouseButtons, managed::Ref<managed::Array<managed::Ref<PointerState>>>);
    ORVEL_DECLARE_STATIC_FIELD(hoverTarget, managed::Ref<GameObject>);
    ORVEL_DECLARE_STATIC_FIELD(controllerPointer, managed::Ref<PointerState>);
    ORVEL_DECLARE_STATIC_FIELD(nextAxisRepeat, float);
    ORVEL_DECLARE_STATIC_FIELD(touches, managed::Ref<Pointers>);
    ORVEL_DECLARE_STATIC_FIELD(lastScreenWidth, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(lastScreenHeight, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(dragNotifying, bool);
    ORVEL_DECLARE_STATIC_FIELD(hitObject, managed::Ref<GameObject>);
    ORVEL_DECLARE_STATIC_FIELD(hitList, managed::Ref<PexaList<HitEntry>>);
    ORVEL_DECLARE_STATIC_FIELD(emptyHit, RaycastHit);
    ORVEL_DECLARE_STATIC_FIELD(plane2D, OrvelEngine::Plane);
    ORVEL_DECLARE_STATIC_FIELD_WITH(classStateReady, (.Private()), bool);

    void Ctor();
    static PexaList<UICamera>* get_list();
    ORVEL_EXPOSE(get_list);
    OrvelEngine::Camera* get_ownCamera();
    ORVEL_EXPOSE(get_ownCamera);
    ORVEL_DECLARE_METHOD(get_isPrimary, bool());
    // Always true; kept for older callers.
    static bool get_isAlwaysTrue() { return true; }
    ORVEL_EXPOSE(get_isAlwaysTrue);

    // Class-wide queries.
    ORVEL_DECLARE_STATIC_METHOD(get_primary, managed::Ref<UICamera>());
    ORVEL_DECLARE_STATIC_METHOD(get_primaryCamera, managed::Ref<OrvelEngine::Camera>());
    ORVEL_DECLARE_STATIC_METHOD(CompareByCameraDepth, int32_t(UICamera* a, UICamera* b));
    // The event camera whose camera renders the layer, or null.
    ORVEL_DECLARE_STATIC_METHOD(ForLayer, managed::Ref<UICamera>(int32_t layer));
    ORVEL_DECLARE_STATIC_METHOD(get_eventRay, OrvelEngine::Ray());
    ORVEL_DECLARE_STATIC_METHOD(get_selection, managed::Ref<GameObject>());
    ORVEL_DECLARE_STATIC_METHOD(set_selection, void(GameObject* value));
    ORVEL_DECLARE_STATIC_METHOD(Select, void(GameObject* go, InputKind kind));
    ORVEL_DECLARE_STATIC_METHOD(get_pressCount, int32_t());
    ORVEL_DECLARE_STATIC_METHOD(get_dragCount, int32_t());
    ORVEL_DECLARE_STATIC_METHOD(IsEmphasised, bool(GameObject* go));
    // Sends by name to go's behaviours, no receiver required, and a copy to the event mirror.
    ORVEL_DECLARE_STATIC_METHOD(Send, void(GameObject* go, System::String* message, System::Object* argument));
    ORVEL_DECLARE_STATIC_METHOD(MouseButton, managed::Ref<PointerState>(int32_t i));
    ORVEL_DECLARE_STATIC_METHOD(PointerFor, managed::Ref<PointerState>(int32_t id));
    // The keys' and controller's pointer state, made with the class state when needed.
    ORVEL_DECLARE_STATIC_METHOD(get_keysPointer, managed::Ref<PointerState>());
    ORVEL_DECLARE_STATIC_METHOD(ForgetPointer, void(int32_t id));
    static int32_t KeyDirection(int32_t up, int32_t down);
    ORVEL_EXPOSE_AS(KeyDirection, int32_t (*)(int32_t, int32_t));
    static int32_t KeyDirection(int32_t up1, int32_t up2, int32_t down1, int32_t down2);
    ORVEL_EXPOSE_AS(KeyDirection, int32_t (*)(int32_t, int32_t, int32_t, int32_t));
    ORVEL_DECLARE_STATIC_METHOD(AxisDirection, int32_t(System::String* axis));
    ORVEL_DECLARE_STATIC_METHOD(HitTest, bool(Vector3 screenPoint, RaycastHit& hit));
    static bool PassesPanelClip(RaycastHit hit);
    ORVEL_EXPOSE_AS(PassesPanelClip, bool (*)(RaycastHit));
    static bool PassesPanelClip(HitEntry entry) { return PassesPanelClip(entry.hit); }
    ORVEL_EXPOSE_AS(PassesPanelClip, bool (*)(HitEntry));
    ORVEL_DECLARE_STATIC_METHOD(CompareHitsByDepth, int32_t(HitEntry a, HitEntry b));
    // Every class-wide value back to its start (a new scene of tests, or a restart).
    ORVEL_DECLARE_STATIC_METHOD(ResetClassState, void());

    // Life cycle.
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(CommitSelection, managed::Enumerator());
    // Pause or focus loss lets every pressed pointer go, without clicks.
    ORVEL_DECLARE_METHOD(OnApplicationPause, void(bool paused));
    ORVEL_DECLARE_METHOD(OnApplicationFocus, void(bool focused));

    // The frame's input.
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(PollTouches, void());
    ORVEL_DECLARE_METHOD(PollMouse, void());
    ORVEL_DECLARE_METHOD(PollKeysAndController, void());
    ORVEL_DECLARE_METHOD(HandlePointer, void(bool pressed, bool released));
    ORVEL_DECLARE_METHOD(SetTooltip, void(bool show));
    ORVEL_DECLARE_METHOD(ReleaseAllPointers, void());
    ORVEL_DECLARE_METHOD(PollMouseAsTouch, void());

private:
    static void EnsureClassState();
    static bool Live(OrvelEngine::Object* object);
    static void SendNamed(GameObject* go, const char* message);
    static void SendNamed(GameObject* go, const char* message, System::Object* argument);
    // The hit test's result for the frame's pointer, falling back to the miss target and the mirror.
    static void HitTestPointer(Vector2 position);
    // The widget and rectangle tests of a hit in the widgets mode.
    static bool WidgetAccepts(const RaycastHit& hit);
    // A pointer let go where it rests: on its own target, without movement since the last poll.
    static void HoldStill(PointerState* state);
};
ORVEL_DECLARE_ENUM(UICamera::HitMode);
ORVEL_DECLARE_ENUM(UICamera::InputKind);
ORVEL_DECLARE_ENUM(UICamera::ClickPolicy);
