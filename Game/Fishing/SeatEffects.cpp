#include "Game/Fishing/SeatEffects.h"

#include <string>

#include "Game/Fishing/SeatHudLayout.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Fishing/RewardEffectsTweens.h"
#include "Game/Shell/AtlasManager.h"
#include "Game/Panels/PanelChildren.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/HashTween/HashTweenTexts.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTweenMotion.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
namespace seatlayout = SeatHudLayout;

ORVEL_DEFINE_CLASS(ISeatEffect, System::Object, "Assembly-CSharp.dll", "", "ISeatEffect")
{
    c.Interface();
}

ORVEL_DEFINE_CLASS(SeatValuePopup, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SeatValuePopup")
{
    c.Implements(ISeatEffect::Class());
}

ORVEL_DEFINE_CLASS(SeatWheelEffect, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SeatWheelEffect")
{
    c.Implements(ISeatEffect::Class());
}

namespace
{
bool SeatLive(OrvelEngine::Object* object)
{
    return OrvelEngine::Object::op_Implicit(object);
}

void SeatShowValue(UILabel* label, int64_t value)
{
    if (SeatLive(label))
        label->set_text(String::New(std::to_string(value)).Borrow());
}
} // namespace

void SeatValuePopup::Awake()
{
    Bind();
}

void SeatValuePopup::Bind()
{
    Ref<Transform> own = get_transform();
    displayObject = panelchildren::Child(own.Get(), seatlayout::kValueDisplay);
    if (displayObject != nullptr)
        displayObject->SetActive(false);
    if (Ref<GameObject> label = panelchildren::Child(own.Get(), seatlayout::kValueLabel))
        valueLabel = label->GetComponent<UILabel>();
}

void SeatValuePopup::SetShown(bool shown)
{
    if (SeatLive(displayObject.Get()))
        displayObject->SetActive(shown);
}

bool SeatValuePopup::IsIdle()
{
    return !SeatLive(displayObject.Get()) || !displayObject->get_activeSelf();
}

void SeatValuePopup::Show(int64_t value)
{
    SetShown(true);
    SeatShowValue(valueLabel, value);
    StartCoroutine(HideRoutine());
}

managed::Enumerator SeatValuePopup::HideRoutine()
{
    Ref<SeatValuePopup> keep(this);
    co_yield managed::New<OrvelEngine::WaitForSeconds>(kShownSeconds);
    SetShown(false);
}

void SeatWheelEffect::Ctor()
{
    spriteNames = managed::Array<String>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        (*spriteNames)[i] = String::New(seatlayout::kTierSprites[i]);
    rayCount = 16.0f;
    rayDelay = 0.3f;
}

void SeatWheelEffect::Awake()
{
    Bind();
}

void SeatWheelEffect::Bind()
{
    Ref<Transform> own = get_transform();
    displayRoot = panelchildren::Child(own.Get(), seatlayout::kWheelDisplay);
    if (Ref<GameObject> label = panelchildren::Child(own.Get(), seatlayout::kWheelValue))
        valueLabel = label->GetComponent<UILabel>();
    if (Ref<GameObject> tier = panelchildren::Child(own.Get(), seatlayout::kWheelTier))
        tierSprite = tier->GetComponent<PexaSprite>();
    rayHolder = panelchildren::Child(own.Get(), seatlayout::kWheelRays);
    Ref<GameObject> rayTemplate = panelchildren::Child(own.Get(), seatlayout::kWheelRayTemplate);
    const int32_t count = static_cast<int32_t>(rayCount);
    rays = managed::Array<PexaTweenBase>::New(count);
    if (rayHolder == nullptr || rayTemplate == nullptr)
        return;
    rayTween = rayHolder->GetComponent<PexaTweenRotation>();
    Ref<Transform> holder = rayHolder->get_transform();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<GameObject> ray = managed::As<GameObject>(OrvelEngine::Object::Instantiate(rayTemplate));
        if (ray == nullptr)
            continue;
        ray->set_name(String::New(seatlayout::kRayPrefix + std::to_string(i)).Borrow());
        Ref<Transform> place = ray->get_transform();
        place->set_parent(holder);
        place->set_localScale(Vector3(0.0f, 0.0f, 0.0f));
        place->set_localEulerAngles(Vector3(0.0f, 0.0f, 360.0f / rayCount * static_cast<float>(i)));
        place->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
        Ref<PexaTweenBase> tween = ray->GetComponent<PexaTweenScale>();
        (*rays)[i] = tween;
        if (tween != nullptr)
            tween->startDelay = rayDelay / rayCount * static_cast<float>(i);
    }
    rayTemplate->SetActive(false);
}

void SeatWheelEffect::SetShown(bool shown)
{
    if (SeatLive(displayRoot.Get()))
        displayRoot->SetActive(shown);
}

bool SeatWheelEffect::IsIdle()
{
    return !SeatLive(displayRoot.Get()) || !displayRoot->get_activeSelf();
}

int32_t SeatWheelEffect::TierOf(int64_t value)
{
    return value <= seatlayout::kSmallTierTop ? 0 : value <= seatlayout::kMiddleTierTop ? 1 : 2;
}

void SeatWheelEffect::Show(int64_t value)
{
    namespace keys = HashTweenTexts;
    const float start = 1.0f / 10.0f;
    HashTweenKit::HashTween::ScaleFrom(get_gameObject().Get(),
                                      RewardTweens::Args({{keys::kScale, managed::Box(Vector3(start, start, start))},
                                                          {keys::kDuration, managed::Box(0.5f)},
                                                          {keys::kEasing, managed::Box(static_cast<HashTweenKit::EaseType>(kGrowEase))}})
                                          .Get());
    SetShown(true);
    SeatShowValue(valueLabel, value);
    if (SeatLive(tierSprite.Get()))
        AtlasManager::get_Instance()->SetSprite(tierSprite, (*spriteNames)[TierOf(value)], false);
    StartCoroutine(HideRoutine());
    if (Ref<SoundManager> sounds = MonoSingleton<SoundManager>::Instance)
        sounds->PlayEffect(kShowSound, kShowVolume);
}

managed::Enumerator SeatWheelEffect::HideRoutine()
{
    Ref<SeatWheelEffect> keep(this);
    if (SeatLive(rayTween.Get()))
    {
        rayTween->Rewind();
        rayTween->set_enabled(false);
    }
    for (int32_t i = 0; i < rays->get_Length(); ++i)
    {
        Ref<PexaTweenBase> ray = (*rays)[i];
        if (!SeatLive(ray.Get()))
            continue;
        ray->Rewind();
        ray->set_enabled(true);
    }
    co_yield managed::New<OrvelEngine::WaitForSeconds>(rayDelay + 0.5f);
    if (SeatLive(rayTween.Get()))
        rayTween->set_enabled(true);
    co_yield managed::New<OrvelEngine::WaitForSeconds>(6.0f - rayDelay);
    SetShown(false);
}
