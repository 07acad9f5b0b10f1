#include "Toolkits/Skrimkit/UI/skrimUIManager.h"

#include "ScriptAPI/Application.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics/Physics2D.h"
#include "ScriptAPI/Physics/RaycastHit.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/UI/skrimUICamera.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"
#include "Toolkits/Skrimkit/UI/skrimUIUnscaledTime.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Input;
using OrvelEngine::Object;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using System::Collections::Generic::List;

ORVEL_DEFINE_CLASS(skrimUIManager, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimUIManager")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/Core/skrimUIManager"_s);
    });
}

namespace
{
bool Exists(Object* object)
{
    return Object::op_Implicit(object);
}

bool NoDelta(Vector2 delta)
{
    return delta.x * delta.x + delta.y * delta.y < 1e-10f;
}

Vector2 MousePosition()
{
    const Vector3 mouse = Input::get_mousePosition();
    return Vector2(mouse.x, mouse.y);
}

// The mouse as a touch held or let go this frame, its delta measured from the press.
skrimUIInputTouch HeldMouseTouch(Vector2 pressedAt, bool pressHeld)
{
    const Vector2 mouse = MousePosition();
    const Vector2 delta = pressHeld ? Vector2(pressedAt.x - mouse.x, pressedAt.y - mouse.y) : Vector2(0, 0);
    const int32_t phase = Input::GetMouseButtonUp(0) ? skrimUIInputTouch::kEnded
                          : NoDelta(delta)           ? skrimUIInputTouch::kStationary
                                                     : skrimUIInputTouch::kMoved;
    return skrimUIInputTouch(phase, skrimUIInputTouch::kMouseFingerId, mouse, delta, skrimUIUnscaledTime::get_deltaTime());
}
} // namespace

void skrimUIManager::Ctor()
{
    sortedCameras = managed::New<List<skrimUICamera>>(4);
    uiCameraLayerMask = -1;
    inputEnabled = true;
    checkForHovers = true;
    areHoverEventsTracked = true;
    allTouches = managed::Array<skrimUIInputTouch>::New(kMaxTouches);
    pressedItems = managed::New<List<skrimUIItem>>(kMaxTouches);
    pressedItemsPerTouch = managed::Array<skrimUIItem>::New(kMaxTouches);
}

Ref<List<skrimUICamera>> skrimUIManager::Cameras()
{
    if (allCameras == nullptr)
        allCameras = managed::New<List<skrimUICamera>>(4);
    return allCameras;
}

Ref<skrimUIManager> skrimUIManager::get_Instance()
{
    if (!Exists(instance.Get()))
    {
        instance = Object::FindObjectOfType<skrimUIManager>();
        if (!Exists(instance.Get()))
        {
            Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>("@skrimUIManager"_s);
            Ref<skrimUIManager> created = holder->AddComponent<skrimUIManager>();
            instance = created;
        }
    }
    return instance;
}

Ref<skrimUIManager> skrimUIManager::get_ExistingInstance()
{
    return Exists(instance.Get()) ? instance : Ref<skrimUIManager>();
}

Ref<OrvelEngine::Camera> skrimUIManager::CameraForLayerOf(OrvelEngine::GameObject* go)
{
    const int32_t layerBit = int32_t(1u << uint32_t(go->get_layer()));
    for (Ref<skrimUICamera> camera : *Cameras())
    {
        if (Exists(camera.Get()) && (camera->get_FilteredMask() & layerBit) != 0)
            return camera->get_HostCamera();
    }
    OrvelEngine::Debug::LogError(
        System::String::Concat("skrimUIManager: no UI camera draws the layer of "_s, go->get_name().Get()).Get());
    return nullptr;
}

void skrimUIManager::RegisterCamera(skrimUICamera* camera)
{
    Cameras()->Add(Ref<skrimUICamera>(camera));
}

void skrimUIManager::UnregisterCamera(skrimUICamera* camera)
{
    Cameras()->Remove(camera);
}

bool skrimUIManager::get_InputEnabled()
{
    return inputEnabled;
}

void skrimUIManager::set_InputEnabled(bool value)
{
    if (inputEnabled && !value)
    {
        Ref<skrimUIManager> keep(this);
        SortCameras();
        inputEnabled = false;
        RunInputMode();
        return;
    }
    inputEnabled = value;
}

bool skrimUIManager::get_UseMultiTouch()
{
    return useMultiTouch;
}

void skrimUIManager::set_UseMultiTouch(bool value)
{
    if (value != useMultiTouch && inputEnabled)
    {
        set_InputEnabled(false);
        useMultiTouch = value;
        inputEnabled = true;
        return;
    }
    useMultiTouch = value;
}

Ref<OrvelEngine::Camera> skrimUIManager::get_UICamera()
{
    return uiCamera;
}

void skrimUIManager::set_UICamera(OrvelEngine::Camera* value)
{
    uiCamera = Ref<OrvelEngine::Camera>(value);
}

Ref<skrimUIItem> skrimUIManager::get_PressedItem()
{
    if (!useMultiTouch)
        return pressedItem;
    // The press a text field or a container asks about is the one that began last, else the oldest one held.
    if (Exists(lastBeganItem.Get()))
        return lastBeganItem;
    for (Ref<skrimUIItem> item : *pressedItems)
    {
        if (Exists(item.Get()))
            return item;
    }
    return nullptr;
}

Ref<managed::Array<skrimUIItem>> skrimUIManager::get_PressedItemsPerTouch()
{
    return pressedItemsPerTouch;
}

void skrimUIManager::ReleaseChildPressesOf(skrimUIItem* item)
{
    Ref<skrimUIItem> keep(item);
    if (useMultiTouch)
    {
        for (int32_t i = 0; i < kMaxTouches; ++i)
        {
            Ref<skrimUIItem> pressed = (*pressedItemsPerTouch)[i];
            if (Exists(pressed.Get()) && item->IsParentOf(pressed.Get()))
                pressed->CurrentOverItem(item);
        }
        return;
    }
    Ref<skrimUIItem> pressed = pressedItem;
    if (Exists(pressed.Get()) && item->IsParentOf(pressed.Get()))
        pressed->CurrentOverItem(item);
}

void skrimUIManager::SortCameras()
{
    Ref<List<skrimUICamera>> sorted = sortedCameras;
    sorted->Clear();
    for (Ref<skrimUICamera> camera : *Cameras())
    {
        if (camera == nullptr)
            continue;
        // Insertion keeps the higher depth first.
        const float depth = Exists(camera->get_HostCamera().Get()) ? camera->get_HostCamera()->get_depth() : 0.0f;
        int32_t at = sorted->get_Count();
        while (at > 0)
        {
            Ref<skrimUICamera> before = sorted->get_Item(at - 1);
            const float beforeDepth = Exists(before->get_HostCamera().Get()) ? before->get_HostCamera()->get_depth() : 0.0f;
            if (beforeDepth >= depth)
                break;
            --at;
        }
        sorted->Insert(at, camera);
    }
}

Ref<skrimUIItem> skrimUIManager::RaycastForItem(Vector2 screenPoint)
{
    for (Ref<skrimUICamera> uiCam : *sortedCameras)
    {
        if (!Exists(uiCam.Get()))
            continue;
        Ref<OrvelEngine::Camera> camera = uiCam->get_HostCamera();
        if (!Exists(camera.Get()))
            continue;
        Ref<OrvelEngine::Component> collider;
        if (uiCam->raycastType == skrimUICamera::kOverlapPoint2D)
        {
            const Vector3 p = camera->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, 0.0f));
            collider = OrvelEngine::Physics2D::OverlapPoint(Vector2(p.x, p.y), uiCam->get_FilteredMask());
        }
        else if (uiCam->raycastType == skrimUICamera::kRaycast3D)
        {
            const OrvelEngine::Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
            OrvelEngine::RaycastHit hit{};
            if (OrvelEngine::Physics::Raycast(ray, hit, camera->get_farClipPlane() - camera->get_nearClipPlane(),
                                              uiCam->get_FilteredMask()))
                collider = Ref<OrvelEngine::Component>(hit.get_collider());
        }
        else
            continue;
        if (Exists(collider.Get()))
            return collider->GetComponent<skrimUIItem>();
    }
    return nullptr;
}

void skrimUIManager::RunInputMode()
{
    if (useMultiTouch)
        UpdateMultiTouchInput();
    else
        UpdateSingleTouchInput();
}

void skrimUIManager::ReadSingleTouch(bool& beganFound, bool& touchFound)
{
    const int32_t count = Input::get_touchCount();
    if (count == 0)
    {
        if (Input::GetMouseButtonDown(0))
        {
            primaryTouch = skrimUIInputTouch(skrimUIInputTouch::kBegan, skrimUIInputTouch::kMouseFingerId,
                                             MousePosition(), Vector2(0, 0), 0.0f);
            resultTouch = primaryTouch;
            beganFound = touchFound = true;
        }
        else if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))
        {
            secondaryTouch = HeldMouseTouch(pressedItemTouch.position, pressedItem != nullptr);
            resultTouch = secondaryTouch;
            touchFound = true;
        }
        return;
    }
    bool primaryFound = false, secondaryFound = false;
    for (int32_t i = 0; i < count; ++i)
    {
        const OrvelEngine::Touch touch = Input::GetTouch(i);
        if (touch.phase == skrimUIInputTouch::kBegan)
        {
            primaryTouch = skrimUIInputTouch(touch);
            primaryFound = true;
        }
        else if (pressedItem != nullptr && touch.fingerId == pressedItemTouch.fingerId)
        {
            secondaryTouch = skrimUIInputTouch(touch);
            secondaryFound = true;
        }
    }
    // A touch screen has no hover.
    areHoverEventsTracked = false;
    if (primaryFound)
    {
        resultTouch = primaryTouch;
        beganFound = touchFound = true;
    }
    else if (secondaryFound)
    {
        resultTouch = secondaryTouch;
        touchFound = true;
    }
}

void skrimUIManager::UpdateSingleTouchInput()
{
    Ref<skrimUIManager> keep(this);
    primaryTouch = secondaryTouch = resultTouch = skrimUIInputTouch();
    hitItem = nullptr;
    bool beganFound = false, touchFound = false;
    if (inputEnabled)
        ReadSingleTouch(beganFound, touchFound);
    // An item destroyed while held ends its press without events.
    if (pressedItem != nullptr && !Exists(pressedItem.Get()))
        pressedItem = nullptr;
    if (touchFound)
    {
        hitItem = RaycastForItem(resultTouch.position);
        Ref<skrimUIItem> hit = hitItem;
        Ref<skrimUIItem> pressed = pressedItem;
        if (resultTouch.phase == skrimUIInputTouch::kBegan)
        {
            if (pressed != nullptr)
            {
                pressed->CurrentOverItem(hit.Get());
                if (pressed != hit)
                {
                    pressed->Release();
                    pressedItem = nullptr;
                }
                else
                    pressedItemTouch = resultTouch;
            }
            if (Exists(hit.Get()))
                hit->Press(resultTouch);
            pressedItem = Exists(hit.Get()) ? hit : Ref<skrimUIItem>();
            pressedItemTouch = resultTouch;
        }
        else if (pressed != nullptr && Exists(pressed.Get()))
        {
            pressed->CurrentOverItem(hit.Get());
            pressed->UpdateTouch(resultTouch);
            if (resultTouch.phase == skrimUIInputTouch::kEnded)
            {
                pressed->Release();
                pressedItem = nullptr;
            }
        }
    }
    else if (pressedItem != nullptr)
    {
        Ref<skrimUIItem> pressed = pressedItem;
        pressedItem = nullptr;
        pressed->CurrentOverItem(nullptr);
        pressed->Release();
    }
    UpdateHover(touchFound);
    if (beganFound)
        OnAnyPress.Raise();
}

void skrimUIManager::UpdateHover(bool touchFound)
{
    if (!areHoverEventsTracked)
        return;
    if (inputEnabled)
    {
        // The pointer of a held press hovers what it pressed through; a held button with no press hovers nothing.
        if (!touchFound && hitItem == nullptr && !Input::GetMouseButton(0))
            hitItem = RaycastForItem(MousePosition());
        else if (!touchFound && Input::GetMouseButton(0))
            hitItem = nullptr;
    }
    if (overItem != nullptr && !Exists(overItem.Get()))
        overItem = nullptr;
    Ref<skrimUIItem> hit = hitItem;
    Ref<skrimUIItem> over = overItem;
    if (Exists(hit.Get()) && hit->isHoverEnabled)
    {
        const bool wasOver = hit->HoverOver(over.Get());
        if (!wasOver && over != nullptr)
            over->HoverOut(hit.Get());
        overItem = hit;
    }
    else if (over != nullptr)
        over->HoverOut(nullptr);
}

void skrimUIManager::ReadMultiTouch()
{
    const int32_t count = Input::get_touchCount();
    if (count == 0)
    {
        if (Input::GetMouseButtonDown(0))
        {
            mouseDownFirstPos = MousePosition();
            (*allTouches)[0] = skrimUIInputTouch(skrimUIInputTouch::kBegan, skrimUIInputTouch::kMouseFingerId,
                                                 mouseDownFirstPos, Vector2(0, 0), 0.0f);
            touchCount = 1;
        }
        else if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))
        {
            (*allTouches)[0] = HeldMouseTouch(mouseDownFirstPos, true);
            touchCount = 1;
        }
    }
    else
    {
        for (int32_t i = 0; i < count && touchCount < kMaxTouches; ++i)
            (*allTouches)[touchCount++] = skrimUIInputTouch(Input::GetTouch(i));
    }
    for (int32_t i = 0; i < touchCount; ++i)
        (*pressedItemsPerTouch)[i] = RaycastForItem((*allTouches)[i].position);
}

void skrimUIManager::UpdatePressedItems()
{
    Ref<List<skrimUIItem>> pressed = pressedItems;
    for (int32_t i = 0; i < pressed->get_Count();)
    {
        Ref<skrimUIItem> item = pressed->get_Item(i);
        if (item == nullptr)
        {
            ++i;
            continue;
        }
        // Destroyed under a finger: dropped, with no events.
        if (!Exists(item.Get()))
        {
            pressed->RemoveAt(i);
            continue;
        }
        int32_t found = -1;
        for (int32_t t = 0; t < touchCount && found < 0; ++t)
        {
            if ((*allTouches)[t].fingerId == item->touch.fingerId)
                found = t;
        }
        bool release = false;
        if (found < 0)
        {
            item->CurrentOverItem(nullptr);
            release = true;
        }
        else
        {
            const skrimUIInputTouch touch = (*allTouches)[found];
            Ref<skrimUIItem> over = (*pressedItemsPerTouch)[found];
            item->CurrentOverItem(over.Get());
            if (touch.phase == skrimUIInputTouch::kBegan)
                release = item != over;
            else
            {
                item->UpdateTouch(touch);
                release = touch.phase == skrimUIInputTouch::kEnded;
            }
        }
        if (release)
        {
            item->Release();
            const int32_t at = pressed->IndexOf(item.Get());
            if (at >= 0)
            {
                pressed->RemoveAt(at);
                if (at < i)
                    --i;
            }
            continue;
        }
        ++i;
    }
}

void skrimUIManager::UpdateMultiTouchInput()
{
    Ref<skrimUIManager> keep(this);
    touchCount = 0;
    lastBeganItem = nullptr;
    for (int32_t i = 0; i < kMaxTouches; ++i)
        (*pressedItemsPerTouch)[i] = nullptr;
    if (inputEnabled)
        ReadMultiTouch();
    UpdatePressedItems();
    if (touchCount == 0)
        return;
    bool began = false;
    for (int32_t i = 0; i < touchCount; ++i)
    {
        const skrimUIInputTouch touch = (*allTouches)[i];
        if (touch.phase != skrimUIInputTouch::kBegan)
            continue;
        began = true;
        Ref<skrimUIItem> item = (*pressedItemsPerTouch)[i];
        if (Exists(item.Get()) && item->Press(touch))
        {
            pressedItems->Add(item);
            lastBeganItem = item;
        }
    }
    if (began)
        OnAnyPress.Raise();
}

void skrimUIManager::ApplyHoverSetting()
{
    if (!checkForHovers)
        areHoverEventsTracked = false;
}

void skrimUIManager::AddCameraComponent(OrvelEngine::Camera* camera)
{
    Ref<OrvelEngine::GameObject> owner = camera->get_gameObject();
    if (Exists(owner->GetComponent<skrimUICamera>().Get()))
        return;
    Ref<skrimUICamera> added = owner->AddComponent<skrimUICamera>();
    if (Exists(added.Get()))
        added->AssignRaycastLayerMask(uiCameraLayerMask);
}

void skrimUIManager::Awake()
{
    if (!Exists(instance.Get()))
    {
        instance = Ref<skrimUIManager>(this);
        if (get_transform()->get_childCount() > 0)
            OrvelEngine::Debug::LogError("skrimUIManager must sit on an object without children"_s);
        if (OrvelEngine::Application::get_isPlaying())
            Object::DontDestroyOnLoad(get_gameObject().Get());
    }
    else if (instance.Get() != this)
    {
        OrvelEngine::Debug::Log("skrimUIManager: a manager is already running; this one removes itself"_s);
        if (Exists(uiCamera.Get()))
            AddCameraComponent(uiCamera.Get());
        Object::Destroy(this);
        return;
    }
    skrimUIUnscaledTime::Init();
    ApplyHoverSetting();
}

void skrimUIManager::Start()
{
    if (instance.Get() != this)
        return;
    if (Exists(uiCamera.Get()))
    {
        OrvelEngine::Debug::Log("skrimUIManager: the legacy UI camera setting becomes a skrimUICamera"_s);
        AddCameraComponent(uiCamera.Get());
        uiCamera = nullptr;
    }
    if (Cameras()->get_Count() == 0)
        OrvelEngine::Debug::LogError("skrimUIManager: no skrimUICamera exists, nothing can be pressed"_s);
}

void skrimUIManager::Update()
{
    Ref<skrimUIManager> keep(this);
    skrimUIUnscaledTime::Update();
    if (!inputEnabled)
        return;
    SortCameras();
    RunInputMode();
    if (!Exists(this))
        return;
    OnInputUpdate.Raise();
    if (OnScrollWheel.Handlers() != nullptr)
    {
        const float wheel = Input::GetAxis("Mouse ScrollWheel"_s);
        if (wheel != 0.0f)
            OnScrollWheel.Raise(wheel);
    }
}

void skrimUIManager::OnDestroy()
{
    if (instance.Get() == this)
        instance = nullptr;
}
} // namespace Skrimkit
