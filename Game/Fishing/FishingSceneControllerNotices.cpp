// The table's passing texts: the scrolling notice strip with its queue, the level-up pop-up and the seats' chat
// bubbles that climb until their limit and then hide.
#include "Game/Fishing/FishingSceneController.h"

#include "Game/Data/GameUtil.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Fishing/RewardEffectsTweens.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Shell/AtlasManager.h"
#include "ScriptAPI/Coroutine.h"
#include "Toolkits/HashTween/HashTweenTexts.h"
#include "Toolkits/UI/PexaTweenMotion.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;

// The strip starts right of the view and leaves it on the left; it moves 150 units a second.
constexpr float kNoticeStartX = 300.0f;
constexpr int32_t kNoticeEndMargin = 300;
constexpr int32_t kNoticeTravelExtra = 500;
constexpr float kNoticeSpeed = 150.0f;
constexpr float kPopupScaleFrom = 0.1f;
constexpr float kPopupScaleSeconds = 0.3f;
constexpr float kBubbleRestY = 45.0f;
constexpr float kBubbleStep = 25.0f;
constexpr float kBubbleHideSeconds = 1.0f;
constexpr char kBubbleHideRoutine[] = "HideBubble";
// Level-up rewards of kinds 4 and 5 have their own sprites and texts; other kinds name their sprite by number.
constexpr char kLevelUpSpriteKind5[] = "levelup_reward_gold";
constexpr char kLevelUpSpriteKind4[] = "levelup_reward_gems";
constexpr char kLevelUpSpritePrefix[] = "levelup_reward_";
constexpr int32_t kLevelUpTextKind5 = 1554;
constexpr int32_t kLevelUpTextKind4 = 1553;
constexpr int32_t kLevelUpTextOther = 1551;

Ref<PexaTweenPosition> PositionTweenOf(OrvelEngine::Component* owner)
{
    if (!OrvelEngine::Object::op_Implicit(owner))
        return nullptr;
    return owner->get_gameObject()->GetComponent<PexaTweenPosition>();
}
} // namespace

// Units of the notice text: one per UTF-16 code unit, two for one of 128 or more (wide script).
int32_t FishingSceneController::NoticeUnits(System::String* text)
{
    if (text == nullptr)
        return 0;
    uint32_t units = 0;
    for (char16_t c : text->View())
        units += c >= 128 ? 2u : 1u;
    return static_cast<int32_t>(units);
}

void FishingSceneController::ShowNotice(System::String* text)
{
    HandlerCalls::Record("FishingSceneController.ShowNotice");
    if (!noticeIdle)
    {
        noticeQueue->Add(text);
        return;
    }
    StartNoticeScroll(text);
    FishingHud::SetShown(noticePanel, true);
    noticeIdle = false;
}

void FishingSceneController::StartNoticeScroll(System::String* text)
{
    if (!OrvelEngine::Object::op_Implicit(noticeLabel.Get()))
        return;
    // The runtime's int arithmetic: a wraparound, never undefined behaviour, for absurd lengths.
    const uint32_t width = static_cast<uint32_t>(NoticeUnits(text)) * static_cast<uint32_t>(noticeLabel->get_fontSize()) / 2u;
    noticeLabel->set_width(static_cast<int32_t>(width));
    noticeLabel->set_text(text);
    const int32_t w = noticeLabel->get_width();
    Ref<PexaTweenPosition> tween = PositionTweenOf(noticeLabel.Get());
    if (tween == nullptr)
        return;
    tween->to = Vector3{static_cast<float>(-w - kNoticeEndMargin), 0.0f, 0.0f};
    tween->duration = static_cast<float>(w + kNoticeTravelExtra) / kNoticeSpeed;
    tween->set_enabled(true);
    tween->PlayForward();
}

void FishingSceneController::OnNoticeScrollFinished()
{
    if (!OrvelEngine::Object::op_Implicit(noticeLabel.Get()))
        return;
    if (Ref<PexaTweenPosition> tween = PositionTweenOf(noticeLabel.Get()))
        tween->Rewind();
    noticeLabel->get_transform()->set_localPosition(Vector3{kNoticeStartX, 0.0f, 0.0f});
    if (noticeQueue->get_Count() > 0)
    {
        Ref<System::String> next = noticeQueue->get_Item(0);
        noticeQueue->RemoveAt(0);
        StartNoticeScroll(next);
        return;
    }
    noticeIdle = true;
    FishingHud::SetShown(noticePanel, false);
}

void FishingSceneController::ShowLevelUp(uint8_t level)
{
    if (FishingHud::IsShown(levelUpPopup))
        HashTweenKit::HashTween::Stop(levelUpPopup.Get());
    FishingHud::ShowNumber(levelUpLevelLabel, level + 1);
    const int32_t kind = GameUtil::GetLevelType(level + 1);
    Ref<System::String> amount = FishingHud::Number(GameUtil::GetLevelAmount(level + 1));
    Ref<System::String> separator = System::String::New(TableNames::kValueSeparator);
    Ref<System::String> spriteName;
    Ref<System::String> text;
    if (kind == 5 || kind == 4)
    {
        spriteName = System::String::New(kind == 5 ? kLevelUpSpriteKind5 : kLevelUpSpriteKind4);
        Ref<System::String> caption = GameUtil::GetText(kind == 5 ? kLevelUpTextKind5 : kLevelUpTextKind4);
        text = FishingHud::Join({caption.Get(), separator.Get(), amount.Get()});
    }
    else
    {
        spriteName = FishingHud::Join({System::String::New(kLevelUpSpritePrefix).Borrow(), FishingHud::Number(kind).Borrow()});
        text = FishingHud::Join({separator.Get(), amount.Get(), GameUtil::GetText(kLevelUpTextOther).Borrow()});
    }
    if (OrvelEngine::Object::op_Implicit(levelUpRewardSprite.Get()))
    {
        AtlasManager::get_Instance()->SetSprite(levelUpRewardSprite, spriteName, false);
        levelUpRewardSprite->SnapToPixels();
    }
    FishingHud::ShowText(levelUpRewardLabel, text);
    FishingHud::SetShown(levelUpPopup, true);
    if (OrvelEngine::Object::op_Implicit(levelUpFrame.Get()))
        ScaleInFromTenth(levelUpFrame);
}

void FishingSceneController::ScaleInFromTenth(GameObject* target)
{
    namespace keys = HashTweenTexts;
    Ref<HashTweenKit::HashTween::Hashtable> args = RewardTweens::Args(
        {{keys::kScale, managed::Box(Vector3{kPopupScaleFrom, kPopupScaleFrom, kPopupScaleFrom})},
         {keys::kDuration, managed::Box(kPopupScaleSeconds)},
         {keys::kEasing, managed::Box(HashTweenKit::EaseType::BackOut)}});
    HashTweenKit::HashTween::ScaleFrom(target, args.Get());
}

void FishingSceneController::HideLevelUp(GameObject* /*button*/)
{
    FishingHud::SetShown(levelUpPopup, false);
}

// A bubble label's climb finished: one more step up, or, at its limit, hidden after a second.
void FishingSceneController::OnBubbleTweenFinished()
{
    Ref<PexaTweenBase> finished = PexaTweenBase::current;
    if (!OrvelEngine::Object::op_Implicit(finished.Get()))
        return;
    const int32_t seat = FishingHud::NumberAfterPrefix(finished->get_gameObject().Borrow(), sizeof(TableNames::kBubbleLabelPrefix) - 1);
    if (!IsSeatIndex(seat) || (*seatViews)[seat] == nullptr)
    {
        FishingHud::LogIgnored("A bubble label without a seat number 0 to 3 in its name is ignored");
        return;
    }
    Ref<SeatView> view = (*seatViews)[seat];
    Ref<PexaTweenPosition> tween = managed::As<PexaTweenPosition>(finished.Get());
    if (tween == nullptr)
        return;
    Ref<OrvelEngine::Transform> label = finished->get_transform();
    const Vector3 at = label->get_localPosition();
    tween->set_Progress(0.0f);
    if (at.y >= view->bubbleLimitY)
    {
        StopCoroutine(System::String::New(kBubbleHideRoutine).Borrow());
        StartCoroutine(HideBubble(seat, kBubbleHideSeconds));
        return;
    }
    tween->from = at;
    tween->to = Vector3{0.0f, tween->to.y + kBubbleStep, 0.0f};
    tween->PlayForward();
}

managed::Enumerator FishingSceneController::HideBubble(int32_t seat, float seconds)
{
    Ref<FishingSceneController> keep(this);
    co_yield managed::New<OrvelEngine::WaitForSeconds>(seconds);
    Ref<SeatView> view = (*seatViews)[seat];
    if (view == nullptr)
        co_return;
    FishingHud::SetShown(view->bubble, false);
    FishingHud::ShowText(view->bubbleLabel, System::String::New("").Borrow());
    view->bubbleIdle = true;
    if (OrvelEngine::Object::op_Implicit(view->bubbleLabel.Get()))
        view->bubbleLabel->get_transform()->set_localPosition(Vector3{0.0f, kBubbleRestY, 0.0f});
}
