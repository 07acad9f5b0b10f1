#include "Toolkits/Skrimkit/Legacy/skrimButton.h"

#include <limits>

#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics/RaycastHit.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Camera/skrimCamera.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Input;
using OrvelEngine::Mathf;
using OrvelEngine::Object;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(skrimButton, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimButton")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/Deprecated/GUI/skrimButton"_s);
    });
}

namespace
{
constexpr int32_t kTouchBegan = 0;
constexpr int32_t kTouchEnded = 3;
constexpr int32_t kTouchCancelled = 4;
constexpr int32_t kMouseFinger = -1;
constexpr float kButtonRayLength = 1.0e8f;
constexpr float kInFrontMargin = 0.01f;
constexpr float kColliderDepth = 0.2f;

bool ButtonPartPresent(Object* object) { return Object::op_Implicit(object); }

OrvelEngine::Ray RayThrough(OrvelEngine::Camera* camera, Vector2 point)
{
    return camera->ScreenPointToRay(Vector3(point.x, point.y, 0.0f));
}

// Where the finger (or the mouse, finger −1) is; false once it is released.
bool PointerHeld(int32_t fingerId, Vector2& position)
{
    if (fingerId == kMouseFinger)
    {
        const Vector3 mouse = Input::get_mousePosition();
        position = Vector2(mouse.x, mouse.y);
        return Input::GetMouseButton(0);
    }
    const int32_t count = Input::get_touchCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const OrvelEngine::Touch touch = Input::GetTouch(i);
        if (touch.fingerId != fingerId)
            continue;
        if (touch.phase == kTouchEnded || touch.phase == kTouchCancelled)
            return false;
        position = touch.position;
        return true;
    }
    return false;
}
} // namespace

void skrimButton::Ctor()
{
    downSpriteName = System::String::New("button_down");
    upSpriteName = System::String::New("button_up");
    pressedSpriteName = System::String::New("button_up");
    downSpriteId = -1;
    upSpriteId = -1;
    pressedSpriteId = -1;
    messageName = System::String::Empty();
    pressScale = 1.1f;
    scaleDuration = 0.05f;
    pressedHoldTime = 0.3f;
}

void skrimButton::Start()
{
    if (!ButtonPartPresent(viewCamera.Get()))
    {
        for (Ref<OrvelEngine::Transform> node = get_transform(); node != nullptr; node = node->get_parent())
        {
            Ref<OrvelEngine::Camera> own = node->GetComponent<OrvelEngine::Camera>();
            if (ButtonPartPresent(own.Get()))
            {
                viewCamera = own;
                break;
            }
        }
        Ref<skrimCamera> toolkit = skrimCamera::get_Instance();
        if (!ButtonPartPresent(viewCamera.Get()) && ButtonPartPresent(toolkit.Get()))
            viewCamera = toolkit->get_engineCamera();
        if (!ButtonPartPresent(viewCamera.Get()))
            viewCamera = OrvelEngine::Camera::get_main();
    }
    targetSprite = GetComponent<skrimBaseSprite>();
    if (ButtonPartPresent(targetSprite.Get()))
        UpdateSpriteIds();
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    if (!ButtonPartPresent(GetComponent<OrvelEngine::Collider>().Get()))
    {
        Ref<OrvelEngine::BoxCollider> box = owner->AddComponent<OrvelEngine::BoxCollider>();
        if (ButtonPartPresent(box.Get()))
        {
            Vector3 size = box->get_size();
            size.z = kColliderDepth;
            box->set_size(size);
        }
    }
    const bool anySound = ButtonPartPresent(downSound.Get()) || ButtonPartPresent(upSound.Get()) || ButtonPartPresent(pressedSound.Get());
    if (anySound && !ButtonPartPresent(GetComponent<OrvelEngine::AudioSource>().Get()))
    {
        Ref<OrvelEngine::AudioSource> source = owner->AddComponent<OrvelEngine::AudioSource>();
        if (ButtonPartPresent(source.Get()))
            source->set_playOnAwake(false);
    }
}

void skrimButton::OnEnable() { isHeld = false; }

void skrimButton::UpdateSpriteIds()
{
    // Stored data may lack a name or the sprite its collection: the id is then −1, so the rest of the start-up
    // still runs.
    Ref<skrimBaseSprite> sprite = targetSprite;
    auto idOf = [&](System::String* name) -> int32_t {
        if (System::String::IsNullOrEmpty(name) || !ButtonPartPresent(sprite.Get()) ||
            sprite->get_collection() == nullptr)
            return -1;
        return sprite->GetSpriteIdByName(name);
    };
    downSpriteId = idOf(downSpriteName.Get());
    upSpriteId = idOf(upSpriteName.Get());
    pressedSpriteId = idOf(pressedSpriteName.Get());
}

bool skrimButton::PartsPresent()
{
    if (reportedBroken)
        return false;
    if (ButtonPartPresent(viewCamera.Get()) && ButtonPartPresent(targetSprite.Get()) &&
        ButtonPartPresent(GetComponent<OrvelEngine::Collider>().Get()))
        return true;
    reportedBroken = true;
    Ref<System::String> name = get_name();
    OrvelEngine::Debug::LogError(System::String::Concat(
        "skrimButton "_s, name.Get(), " has no camera, sprite or collider and stays idle"_s).Get());
    return false;
}

bool skrimButton::HitsButton(Vector2 point, bool checkInFront)
{
    Ref<OrvelEngine::Collider> own = GetComponent<OrvelEngine::Collider>();
    Ref<OrvelEngine::Camera> camera = viewCamera;
    if (!ButtonPartPresent(own.Get()) || !ButtonPartPresent(camera.Get()))
        return false;
    const OrvelEngine::Ray ray = RayThrough(camera.Get(), point);
    OrvelEngine::RaycastHit hit{};
    const float length = checkInFront ? kButtonRayLength : std::numeric_limits<float>::infinity();
    if (!OrvelEngine::Collider::Internal_Raycast(own.Get(), ray, hit, length))
        return false;
    if (!checkInFront)
        return true;
    OrvelEngine::RaycastHit blocker{};
    return !OrvelEngine::Physics::Raycast(ray, blocker, hit.get_distance() - kInFrontMargin,
                                          OrvelEngine::Physics::DefaultRaycastLayers);
}

bool skrimButton::StartsPressAt(Vector2 point) { return HitsButton(point, true); }

void skrimButton::Update()
{
    if (isHeld || !PartsPresent())
        return;
    if (Input::get_multiTouchEnabled())
    {
        const int32_t count = Input::get_touchCount();
        for (int32_t i = 0; i < count; ++i)
        {
            const OrvelEngine::Touch touch = Input::GetTouch(i);
            if (touch.phase == kTouchBegan && StartsPressAt(touch.position))
            {
                StartCoroutine(PressRoutine(touch.fingerId));
                return;
            }
        }
    }
    if (Input::GetMouseButtonDown(0))
    {
        const Vector3 mouse = Input::get_mousePosition();
        if (StartsPressAt(Vector2(mouse.x, mouse.y)))
            StartCoroutine(PressRoutine(kMouseFinger));
    }
}

void skrimButton::Show(int32_t spriteId)
{
    Ref<skrimBaseSprite> sprite = targetSprite;
    if (spriteId != -1 && ButtonPartPresent(sprite.Get()))
        sprite->set_spriteId(spriteId);
}

void skrimButton::Play(OrvelEngine::AudioClip* clip)
{
    Ref<OrvelEngine::AudioSource> source = GetComponent<OrvelEngine::AudioSource>();
    if (clip != nullptr && ButtonPartPresent(clip) && ButtonPartPresent(source.Get()))
        source->PlayOneShot(clip, 1.0f);
}

managed::Enumerator skrimButton::ScaleBetween(float from, float to)
{
    Ref<OrvelEngine::Transform> node = get_transform();
    const float start = OrvelEngine::Time::get_realtimeSinceStartup();
    for (;;)
    {
        const float elapsed = OrvelEngine::Time::get_realtimeSinceStartup() - start;
        if (!(elapsed < scaleDuration))
            break;
        node->set_localScale(baseScale * Mathf::Lerp(from, to, Mathf::Clamp01(elapsed / scaleDuration)));
        co_yield nullptr;
    }
    node->set_localScale(baseScale * to);
}

managed::Enumerator skrimButton::WaitRealSeconds(float seconds)
{
    const float start = OrvelEngine::Time::get_realtimeSinceStartup();
    while (OrvelEngine::Time::get_realtimeSinceStartup() - start < seconds)
        co_yield nullptr;
}

managed::Enumerator skrimButton::PressRoutine(int32_t fingerId)
{
    Ref<skrimButton> keep(this);
    isHeld = true;
    bool shownDown = true;
    baseScale = get_transform()->get_localScale();
    if (pressScale != 1.0f)
        co_yield StartCoroutine(ScaleBetween(1.0f, pressScale));
    Play(downSound.Get());
    Show(downSpriteId);
    wentDown.Raise(this);
    for (;;)
    {
        Vector2 position;
        if (!PointerHeld(fingerId, position))
            break;
        const bool over = HitsButton(position, false);
        if (over && !shownDown)
        {
            if (pressScale != 1.0f)
                co_yield StartCoroutine(ScaleBetween(1.0f, pressScale));
            Play(downSound.Get());
            Show(downSpriteId);
            wentDown.Raise(this);
            shownDown = true;
        }
        else if (!over && shownDown)
        {
            if (pressScale != 1.0f)
                co_yield StartCoroutine(ScaleBetween(pressScale, 1.0f));
            Play(upSound.Get());
            Show(upSpriteId);
            wentUp.Raise(this);
            shownDown = false;
        }
        if (over)
            heldEachFrame.Raise(this);
        co_yield nullptr;
    }
    if (shownDown)
    {
        if (pressScale != 1.0f)
            co_yield StartCoroutine(ScaleBetween(pressScale, 1.0f));
        Play(pressedSound.Get());
        Show(pressedSpriteId);
        Ref<OrvelEngine::GameObject> target = messageTarget;
        if (ButtonPartPresent(target.Get()))
            target->SendMessage(messageName.Get());
        wentUp.Raise(this);
        clicked.Raise(this);
        if (get_gameObject()->get_activeInHierarchy())
            co_yield StartCoroutine(WaitRealSeconds(pressedHoldTime));
        Show(upSpriteId);
    }
    isHeld = false;
}
} // namespace Skrimkit
