// The event camera's class-wide state, its queries, message sending, selection and life cycle.
#include "Toolkits/UI/UICamera.h"

#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/UI/PexaDebugLog.h"
#include "Toolkits/UI/UIInput.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(UICamera, MonoBehaviour, "Assembly-CSharp.dll", "", "UICamera") {}
ORVEL_DEFINE_CLASS(UICamera::PointerState, System::Object, "Assembly-CSharp.dll", "", "UICamera/PointerState") {}
ORVEL_DEFINE_STRUCT(UICamera::HitEntry, "Assembly-CSharp.dll", "", "UICamera/HitEntry") {}
ORVEL_DEFINE_ENUM(UICamera::HitMode, "Assembly-CSharp.dll", "", "UICamera/HitMode");
ORVEL_DEFINE_ENUM(UICamera::InputKind, "Assembly-CSharp.dll", "", "UICamera/InputKind");
ORVEL_DEFINE_ENUM(UICamera::ClickPolicy, "Assembly-CSharp.dll", "", "UICamera/ClickPolicy");

namespace
{
// Runtime platform codes with a touch screen and no mouse; this device is the first.
constexpr int32_t kUICameraThisDevice = 8;
constexpr int32_t kUICameraTouchPlatforms[] = {8, 11, 21, 22};
// Consoles driven by a controller alone.
constexpr int32_t kUICameraControllerPlatforms[] = {9, 10};
constexpr int32_t kUICameraOrthographicSort = 2;
} // namespace

bool UICamera::HitEntry::SameAs(const HitEntry& other) const
{
    const RaycastHit& a = hit;
    const RaycastHit& b = other.hit;
    return depth == other.depth && a.m_Point.x == b.m_Point.x && a.m_Point.y == b.m_Point.y &&
           a.m_Point.z == b.m_Point.z && a.m_Distance == b.m_Distance && a.m_Collider.Get() == b.m_Collider.Get();
}

bool UICamera::Live(Object* object)
{
    return Object::op_Implicit(object);
}

void UICamera::Ctor()
{
    hitMode = HitMode::Widgets;
    hitLayers = -1;
    acceptMouse = true;
    acceptTouch = true;
    multiTouch = true;
    acceptKeys = true;
    acceptController = true;
    tooltipStays = true;
    tooltipWait = 1.0f;
    mouseDragPixels = 4.0f;
    mouseClickPixels = 10.0f;
    touchDragPixels = 40.0f;
    touchClickPixels = 40.0f;
    hitRange = -1.0f;
    scrollAxis = System::String::New("Mouse ScrollWheel");
    verticalAxis = System::String::New("Vertical");
    horizontalAxis = System::String::New("Horizontal");
    submitKeyA = 13;
    submitKeyB = 330;
    cancelKeyA = 27;
    cancelKeyB = 331;
}

// Class-wide values that do not start at zero, made on first use.
void UICamera::EnsureClassState()
{
    if (classStateReady)
        return;
    classStateReady = true;
    tooltipsEnabled = true;
    pointerId = -1;
    inputKind = InputKind::Mouse;
    pendingSelectionKind = InputKind::Controller;
    mouseButtons = managed::Array<Ref<PointerState>>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        (*mouseButtons)[i] = managed::New<PointerState>();
    controllerPointer = managed::New<PointerState>();
    touches = managed::New<Pointers>();
    hitList = managed::New<PexaList<HitEntry>>();
    emptyHit = RaycastHit{};
    plane2D = Plane(Vector3(0.0f, 0.0f, -1.0f), 0.0f);
}

void UICamera::ResetClassState()
{
    classStateReady = false;
    screenSizeChanged = nullptr;
    extraInput = nullptr;
    lastPointerPosition = Vector2(0.0f, 0.0f);
    lastHitInfo = RaycastHit{};
    processing = nullptr;
    eventCamera = nullptr;
    eventKey = 0;
    pointer = nullptr;
    textInputFocused = false;
    eventMirror = nullptr;
    missTarget = nullptr;
    selectedObject = nullptr;
    pendingSelection = nullptr;
    hoverTarget = nullptr;
    nextAxisRepeat = 0.0f;
    lastScreenWidth = 0;
    lastScreenHeight = 0;
    dragNotifying = false;
    hitObject = nullptr;
    EnsureClassState();
}

PexaList<UICamera>* UICamera::get_list()
{
    if (!cameras)
        cameras = managed::New<PexaList<UICamera>>();
    return cameras.Get();
}

Camera* UICamera::get_ownCamera()
{
    if (!Live(cachedCamera.Get()))
        cachedCamera = GetComponent<Camera>();
    return cachedCamera.Get();
}

// ---- Class-wide queries ----

Ref<UICamera> UICamera::get_primary()
{
    PexaList<UICamera>* list = get_list();
    for (int32_t i = 0; i < list->size; ++i)
    {
        Ref<UICamera> entry = list->buffer->Data()[i];
        if (!Live(entry.Get()) || !entry->get_enabled())
            continue;
        Ref<GameObject> go = entry->get_gameObject();
        if (go->get_activeInHierarchy())
            return entry;
    }
    return nullptr;
}

Ref<Camera> UICamera::get_primaryCamera()
{
    Ref<UICamera> first = get_primary();
    return Live(first.Get()) ? Ref<Camera>(first->get_ownCamera()) : nullptr;
}

bool UICamera::get_isPrimary()
{
    return get_primary().Get() == this;
}

// Deeper cameras first: they draw last and see touches first.
int32_t UICamera::CompareByCameraDepth(UICamera* a, UICamera* b)
{
    const float da = a->get_ownCamera()->get_depth();
    const float db = b->get_ownCamera()->get_depth();
    if (da < db)
        return 1;
    if (da > db)
        return -1;
    return 0;
}

Ref<UICamera> UICamera::ForLayer(int32_t layer)
{
    PexaList<UICamera>* list = get_list();
    const int32_t mask = 1 << (layer & 31);
    for (int32_t i = 0; i < list->size; ++i)
    {
        Ref<UICamera> entry = list->buffer->Data()[i];
        if (!Live(entry.Get()))
            continue;
        Camera* camera = entry->get_ownCamera();
        if (Live(camera) && (camera->get_cullingMask() & mask) != 0)
            return entry;
    }
    return nullptr;
}

Ray UICamera::get_eventRay()
{
    if (!Live(eventCamera.Get()) || pointer == nullptr)
        return Ray{};
    const Vector2 at = pointer->position;
    return eventCamera->ScreenPointToRay(Vector3(at.x, at.y, 0.0f));
}

int32_t UICamera::get_pressCount()
{
    EnsureClassState();
    int32_t count = 0;
    for (auto entry : *touches)
        if (Live(entry.value->pressTarget.Get()))
            ++count;
    for (int32_t i = 0; i < 3; ++i)
        if (Live((*mouseButtons)[i]->pressTarget.Get()))
            ++count;
    if (Live(controllerPointer->pressTarget.Get()))
        ++count;
    return count;
}

int32_t UICamera::get_dragCount()
{
    EnsureClassState();
    int32_t count = 0;
    for (auto entry : *touches)
        if (Live(entry.value->dragTarget.Get()))
            ++count;
    for (int32_t i = 0; i < 3; ++i)
        if (Live((*mouseButtons)[i]->dragTarget.Get()))
            ++count;
    if (Live(controllerPointer->dragTarget.Get()))
        ++count;
    return count;
}

bool UICamera::IsEmphasised(GameObject* go)
{
    switch (inputKind)
    {
    case InputKind::Mouse:
        return go == hitObject.Get();
    case InputKind::Controller:
        return go == selectedObject.Get();
    case InputKind::Touch:
        break;
    }
    return false;
}

Ref<UICamera::PointerState> UICamera::MouseButton(int32_t i)
{
    EnsureClassState();
    return (*mouseButtons)[i];
}

Ref<UICamera::PointerState> UICamera::get_keysPointer()
{
    EnsureClassState();
    return controllerPointer;
}

Ref<UICamera::PointerState> UICamera::PointerFor(int32_t id)
{
    EnsureClassState();
    if (id < 0)
        return MouseButton(-1 - id);
    Ref<PointerState> found;
    if (touches->TryGetValue(id, found))
        return found;
    found = managed::New<PointerState>();
    found->isNew = true;
    touches->set_Item(id, found);
    return found;
}

void UICamera::ForgetPointer(int32_t id)
{
    EnsureClassState();
    touches->Remove(id);
}

int32_t UICamera::KeyDirection(int32_t up, int32_t down)
{
    if (Input::GetKeyDown(up))
        return 1;
    if (Input::GetKeyDown(down))
        return -1;
    return 0;
}

int32_t UICamera::KeyDirection(int32_t up1, int32_t up2, int32_t down1, int32_t down2)
{
    if (Input::GetKeyDown(up1) || Input::GetKeyDown(up2))
        return 1;
    if (Input::GetKeyDown(down1) || Input::GetKeyDown(down2))
        return -1;
    return 0;
}

// ---- Messages ----

void UICamera::Send(GameObject* go, System::String* message, System::Object* argument)
{
    if (!Live(go))
        return;
    Ref<GameObject> receiver(go);
    receiver->SendMessage(message, argument, SendMessageOptions::DontRequireReceiver);
    Ref<GameObject> mirror = eventMirror;
    if (Live(mirror.Get()) && mirror.Get() != go)
        mirror->SendMessage(message, argument, SendMessageOptions::DontRequireReceiver);
}

void UICamera::SendNamed(GameObject* go, const char* message)
{
    SendNamed(go, message, nullptr);
}

void UICamera::SendNamed(GameObject* go, const char* message, System::Object* argument)
{
    if (!Live(go))
        return;
    Ref<System::String> name = System::String::New(message);
    Send(go, name.Get(), argument);
}

// ---- Selection ----

Ref<GameObject> UICamera::get_selection()
{
    return selectedObject;
}

void UICamera::set_selection(GameObject* value)
{
    Select(value, inputKind);
}

void UICamera::Select(GameObject* go, InputKind kind)
{
    EnsureClassState();
    Ref<GameObject> target(go);
    if (Live(pendingSelection.Get()))
    {
        pendingSelection = target;
        return;
    }
    const bool same = Live(selectedObject.Get()) ? selectedObject.Get() == go : !Live(go);
    if (same)
        return;
    Ref<GameObject> previous = selectedObject;
    if (Live(previous.Get()))
    {
        Ref<UICamera> seeing = ForLayer(previous->get_layer());
        if (Live(seeing.Get()))
        {
            processing = seeing;
            eventCamera = seeing->get_ownCamera();
            inputKind = kind;
            Ref<System::Object> no = managed::Box(false);
            SendNamed(previous.Get(), "OnSelect", no.Get());
            processing = nullptr;
        }
    }
    selectedObject = nullptr;
    pendingSelection = target;
    pendingSelectionKind = kind;
    PexaList<UICamera>* list = get_list();
    if (list->size == 0)
        return;
    Ref<UICamera> committer = Live(target.Get()) ? ForLayer(target->get_layer()) : list->buffer->Data()[0];
    if (Live(committer.Get()))
        committer->StartCoroutine(committer->CommitSelection());
}

managed::Enumerator UICamera::CommitSelection()
{
    co_yield managed::New<WaitForEndOfFrame>();
    EnsureClassState();
    selectedObject = pendingSelection;
    pendingSelection = nullptr;
    Ref<GameObject> chosen = selectedObject;
    if (!Live(chosen.Get()))
        co_return;
    processing = Ref<UICamera>(this);
    eventCamera = get_ownCamera();
    inputKind = pendingSelectionKind;
    Ref<System::Object> yes = managed::Box(true);
    SendNamed(chosen.Get(), "OnSelect", yes.Get());
    processing = nullptr;
}

// ---- Life cycle ----

void UICamera::Awake()
{
    EnsureClassState();
    lastScreenWidth = Screen::get_width();
    lastScreenHeight = Screen::get_height();
    const int32_t platform = Application::get_platform();
    for (int32_t code : kUICameraTouchPlatforms)
        if (platform == code)
        {
            acceptMouse = false;
            acceptTouch = true;
            if (platform == kUICameraThisDevice)
            {
                acceptKeys = false;
                acceptController = false;
            }
        }
    for (int32_t code : kUICameraControllerPlatforms)
        if (platform == code)
        {
            acceptMouse = false;
            acceptTouch = false;
            acceptKeys = false;
            acceptController = true;
        }
    const Vector3 mouse = Input::get_mousePosition();
    const Vector2 at(mouse.x, mouse.y);
    (*mouseButtons)[0]->position = at;
    for (int32_t i = 1; i < 3; ++i)
    {
        (*mouseButtons)[i]->position = at;
        (*mouseButtons)[i]->previousPosition = at;
    }
    lastPointerPosition = at;
}

void UICamera::OnEnable()
{
    EnsureClassState();
    get_list()->Add(Ref<UICamera>(this));
    cameras->Sort([](const Ref<UICamera>& a, const Ref<UICamera>& b) { return CompareByCameraDepth(a.Get(), b.Get()); });
}

void UICamera::OnDisable()
{
    get_list()->Remove(Ref<UICamera>(this));
}

void UICamera::Start()
{
    Camera* camera = get_ownCamera();
    if (Live(camera))
    {
        if (hitMode != HitMode::World &&
            static_cast<int32_t>(camera->get_transparencySortMode()) != kUICameraOrthographicSort)
            camera->set_transparencySortMode(static_cast<TransparencySortMode>(kUICameraOrthographicSort));
        if (Application::get_isPlaying())
            camera->set_eventMask(0);
    }
    if (get_isPrimary())
        PexaDebugLog::set_showHoverPath(showDebugInfo);
}

void UICamera::OnApplicationPause(bool paused)
{
    if (paused)
        ReleaseAllPointers();
}

void UICamera::OnApplicationFocus(bool focused)
{
    if (!focused)
        ReleaseAllPointers();
}
