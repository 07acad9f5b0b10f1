#include "Game/Shell/Panel61.h"

#include <string>

#include "Game/Data/GameUtil.h"
#include "Game/Fishing/RewardEffectsTweens.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Shell/AtlasManager.h"
#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"
#include "Toolkits/UI/PexaEventSink.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;

ORVEL_DEFINE_CLASS(Panel61, PanelBase, "Assembly-CSharp.dll", "", "Panel61")
{
}

namespace
{
constexpr float kPopInFrom = 0.1f;
constexpr float kPopInSeconds = 0.5f;

Ref<Transform> PopupChild(Transform* parent, const char* name)
{
    Ref<Transform> child = managed::NullCheck(parent)->Find(System::String::New(name).Borrow());
    return managed::NullCheck(child.Get());
}

void Replay(PexaTweenBase* tween)
{
    if (!OrvelEngine::Object::op_Implicit(tween))
        return;
    tween->Rewind();
    tween->set_enabled(true);
}
} // namespace

void Panel61::Ctor()
{
    PanelBase::Ctor();
}

managed::NullChecked<Panel61> Panel61::get_Instance()
{
    return LoadedPanel<Panel61>(instance, kPrefabName);
}

void Panel61::OnInit_Impl()
{
    Ref<Transform> own = get_transform();
    countLabel = PopupChild(own, kCountName)->get_gameObject()->GetComponent<UILabel>();
    iconSprite = PopupChild(own, kIconName)->get_gameObject()->GetComponent<PexaSprite>();
    PexaEventSink::For(PopupChild(own, kCloseButtonName)->get_gameObject().Borrow())->onClick =
        PexaEventSink::Handler::Create<&Panel61::Hide>(this);
    Ref<Transform> effect = PopupChild(own, kEffectName);
    Ref<GameObject> first = PopupChild(effect, kFirstEffectName)->get_gameObject();
    Ref<GameObject> second = PopupChild(effect, kSecondEffectName)->get_gameObject();
    firstTweenA = first->GetComponent<PexaTweenScale>();
    firstTweenB = first->GetComponent<PexaTweenAlpha>();
    secondTweenA = second->GetComponent<PexaTweenScale>();
    secondTweenB = second->GetComponent<PexaTweenAlpha>();
    if (OrvelEngine::Object::op_Implicit(secondTweenA.Get()))
        secondTweenA->startDelay = kSecondDelay;
    if (OrvelEngine::Object::op_Implicit(secondTweenB.Get()))
        secondTweenB->startDelay = kSecondDelay;
    get_gameObject()->SetActive(false);
}

void Panel61::OnMessage61(int32_t itemId, int32_t count)
{
    isPlaying = true;
    shownItem = itemId;
    // A pop-up without its label or icon still blocks the item buttons until it is hidden.
    if (OrvelEngine::Object::op_Implicit(countLabel.Get()))
        countLabel->set_text(System::String::New(std::to_string(count)).Borrow());
    if (OrvelEngine::Object::op_Implicit(iconSprite.Get()))
        AtlasManager::get_Instance()->SetSprite(iconSprite, GameUtil::GetItemIconName(itemId).Borrow(), false);
}

void Panel61::Play()
{
    Ref<Panel61> keep(this);
    Replay(firstTweenB);
    Replay(firstTweenA);
    Replay(secondTweenB);
    Replay(secondTweenA);
    Ref<GameObject> own = get_gameObject();
    own->SetActive(true);
    namespace keys = HashTweenTexts;
    HashTweenKit::HashTween::ScaleFrom(
        own, RewardTweens::Args({{keys::kScale, managed::Box(OrvelEngine::Vector3{kPopInFrom, kPopInFrom, kPopInFrom})},
                                 {keys::kDuration, managed::Box(kPopInSeconds)},
                                 {keys::kEasing, managed::Box(HashTweenKit::EaseType::BackOut)}})
                 .Get());
    StartCoroutine(System::String::New(kHideRoutine).Borrow());
    if (OrvelEngine::Object::op_Implicit(countLabel.Get()) && OrvelEngine::Object::op_Implicit(iconSprite.Get()))
        MainRoadTrace::ItemPopupShown(shownItem, countLabel->get_text()->ToUtf8().c_str());
}

managed::Enumerator Panel61::HideLater()
{
    Ref<Panel61> keep(this);
    co_yield managed::New<OrvelEngine::WaitForSeconds>(kShownSeconds);
    MainRoadTrace::ItemPopupHidden();
    Hide(nullptr);
}

void Panel61::Hide(GameObject* /*button*/)
{
    Ref<Panel61> keep(this);
    isPlaying = false;
    get_gameObject()->SetActive(false);
    StopCoroutine(System::String::New(kHideRoutine).Borrow());
}
