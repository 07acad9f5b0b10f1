#include "Toolkits/Skrimkit/UI/skrimUITweenItem.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"
#include "Toolkits/Skrimkit/UI/skrimUIUnscaledTime.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Vector3;
using Action = managed::Delegate<void()>;

ORVEL_DEFINE_CLASS(skrimUITweenItem, skrimUIBaseItemControl, "Assembly-CSharp-firstpass.dll", "", "skrimUITweenItem")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUITweenItem"_s);
    });
}

void skrimUITweenItem::Ctor()
{
    onDownScale = Vector3(0.9f, 0.9f, 0.9f);
    tweenDuration = 0.1f;
    canButtonBeHeldDown = true;
    tweenTargetScale = Vector3(1, 1, 1);
    tweenStartingScale = Vector3(1, 1, 1);
}

bool skrimUITweenItem::get_UseOnReleaseInsteadOfOnUp() { return useOnReleaseInsteadOfOnUp; }
void skrimUITweenItem::set_UseOnReleaseInsteadOfOnUp(bool value) { useOnReleaseInsteadOfOnUp = value; }

void skrimUITweenItem::Awake() { internalTweenInitialScale = get_transform()->get_localScale(); }

void skrimUITweenItem::OnEnable()
{
    if (Ref<skrimUIItem> item = LiveItem(); item != nullptr)
    {
        item->OnDown += Action::Create<&skrimUITweenItem::ButtonDown>(this);
        if (canButtonBeHeldDown)
        {
            if (useOnReleaseInsteadOfOnUp)
                item->OnRelease += Action::Create<&skrimUITweenItem::ButtonUp>(this);
            else
                item->OnUp += Action::Create<&skrimUITweenItem::ButtonUp>(this);
        }
    }
    internalTweenInProgress = false;
    tweenTimeElapsed = 0.0f;
    get_transform()->set_localScale(internalTweenInitialScale);
}

void skrimUITweenItem::OnDisable()
{
    Ref<skrimUIItem> item = LiveItem();
    if (item == nullptr)
        return;
    item->OnDown -= Action::Create<&skrimUITweenItem::ButtonDown>(this);
    item->OnRelease -= Action::Create<&skrimUITweenItem::ButtonUp>(this);
    item->OnUp -= Action::Create<&skrimUITweenItem::ButtonUp>(this);
}

void skrimUITweenItem::StartTween()
{
    if (internalTweenInProgress)
        return;
    internalTweenInProgress = true;
    StartCoroutine(ScaleTween());
}

void skrimUITweenItem::ButtonDown()
{
    Ref<OrvelEngine::Transform> place = get_transform();
    if (tweenDuration <= 0.0f)
    {
        place->set_localScale(onDownScale);
        return;
    }
    place->set_localScale(internalTweenInitialScale);
    tweenTargetScale = onDownScale;
    tweenStartingScale = place->get_localScale();
    StartTween();
}

void skrimUITweenItem::ButtonUp()
{
    Ref<OrvelEngine::Transform> place = get_transform();
    if (tweenDuration <= 0.0f)
    {
        place->set_localScale(internalTweenInitialScale);
        return;
    }
    tweenTargetScale = internalTweenInitialScale;
    tweenStartingScale = place->get_localScale();
    StartTween();
}

managed::Enumerator skrimUITweenItem::ScaleTween()
{
    tweenTimeElapsed = 0.0f;
    for (bool first = true;; first = false)
    {
        if (!first)
            tweenTimeElapsed += skrimUIUnscaledTime::deltaTime;
        if (tweenTimeElapsed < tweenDuration)
        {
            get_transform()->set_localScale(Vector3::Lerp(tweenStartingScale, tweenTargetScale, tweenTimeElapsed / tweenDuration));
            co_yield nullptr;
            continue;
        }
        get_transform()->set_localScale(tweenTargetScale);
        internalTweenInProgress = false;
        // A button that cannot be held grows back as soon as it has shrunk; the grow itself ends there, or
        // every finished grow would start another one for as long as the object lives.
        if (!canButtonBeHeldDown && tweenTargetScale != internalTweenInitialScale)
            ButtonUp();
        co_return;
    }
}
} // namespace Skrimkit
