#include "Game/Fishing/RewardEffects.h"

#include <atomic>
#include <cmath>

#include "Game/Data/ConstantTables.h"
#include "Game/Data/GameUtil.h"
#include "Game/Fishing/RewardEffectsTweens.h"
#include "Game/Fishing/RewardNames.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/MakeOnce.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"

using HashTweenKit::EaseType;
using HashTweenKit::HashTween;
using managed::Box;
using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
namespace keys = HashTweenTexts;

namespace
{
// Coin: a hop along +z and back, a short second hop, a rest, then the flight.
constexpr float kMotionCoinStartScale = 0.1f;
constexpr float kMotionSecondHop = 2.5f;
constexpr float kMotionSecondHopSeconds = 0.15f;
constexpr float kMotionRestSeconds = 0.05f;
constexpr float kMotionCurvePull = 0.7f;
// Number: grows, then fades out.
constexpr float kMotionNumberGrowSeconds = 0.7f;
constexpr float kMotionNumberFadeSeconds = 0.7f;
constexpr float kMotionNumberFadeDelay = 0.5f;
// Plate: doubles, holds, then shrinks back while its picture flies.
constexpr float kMotionPlateGrow = 2.0f;
constexpr float kMotionPlateShrink = 0.5f;
constexpr float kMotionPlateStageSeconds = 0.5f;
constexpr float kMotionPlateHoldUntil = 2.0f;
constexpr float kMotionSpecialTextX = 0.5f;
constexpr float kMotionSpecialPictureScale = 0.2f;
constexpr float kMotionPlainTextX = 0.28f;
constexpr float kMotionPlainPictureScale = 1.0f;
constexpr float kMotionAmountY = -0.43f;
constexpr float kMotionAmountZ = -0.1f;
constexpr uint8_t kMotionFarSideSeat = 2;

Ref<String> RewardSpriteName(const char* prefix, int32_t code)
{
    return String::Concat(String::New(prefix).Borrow(), bcl::Int32ToString(code).Borrow());
}

Ref<Transform> RewardChild(Transform* parent, const char* name)
{
    return managed::NullCheck(parent->Find(String::New(name).Borrow()).Get());
}

// The motions' constants, each boxed once for the run: a box is never changed (identity only short-cuts the
// conflict check's Equals), so every coin's and number's tables may share it. Each lambda is its own type, so
// each constant has its own slot.
template <typename Make>
Ref<System::Object> BoxedOnce(Make make)
{
    static std::atomic<System::Object*> slot{nullptr};
    return Ref<System::Object>(managed::MakeOnce(slot, make));
}

Ref<System::Object> MotionZero()
{
    return BoxedOnce([] { return Box(0.0f); });
}

Ref<System::Object> MotionStartScale()
{
    return BoxedOnce([] { return Box(Vector3(kMotionCoinStartScale, kMotionCoinStartScale, kMotionCoinStartScale)); });
}

Ref<System::Object> MotionEaseInOut()
{
    return BoxedOnce([] { return Box(EaseType::SineInOut); });
}
} // namespace

ORVEL_DEFINE_CLASS(RewardEffects, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "RewardEffects") {}

Vector3 RewardEffects::CurvePoint(Vector3 start, Vector3 target, int32_t seat)
{
    const Vector3 middle = (start + target) / 2.0f;
    const Vector3 pulled = middle + Vector3(kMotionCurvePull * (target.x - middle.x), 0.0f, 0.0f);
    const float side = seat < kMotionFarSideSeat ? 1.0f : -1.0f;
    return pulled + Vector3(0.0f, 0.0f, side * kMotionCurvePull * std::abs(target.z - pulled.z));
}

void RewardEffects::FlyCoin(int32_t seat, Vector3 target, float hop, float speed)
{
    Ref<OrvelEngine::GameObject> coin = get_gameObject();
    const Vector3 start = get_transform()->get_position();
    const Vector3 forward(0.0f, 0.0f, 1.0f);
    const float hopSeconds = hop / GameConstants::get_CoinFactorA();
    const float landed = 2.0f * hopSeconds;
    const float flightDelay = landed + 2.0f * kMotionSecondHopSeconds + kMotionRestSeconds;
    Ref<managed::Array<Vector3>> path = managed::Array<Vector3>::New(3);
    (*path)[0] = start;
    (*path)[1] = CurvePoint(start, target, seat);
    (*path)[2] = target;
    // Values the coin's six tweens share are boxed once per coin (the constants once for the run).
    const Ref<System::Object> noDelay = MotionZero();
    const Ref<System::Object> landedAt = Box(landed);
    const Ref<System::Object> hopTime = Box(hopSeconds);
    const Ref<System::Object> secondHopTime = BoxedOnce([] { return Box(kMotionSecondHopSeconds); });
    const Ref<System::Object> atStart = Box(start);
    const Ref<System::Object> easeOut = BoxedOnce([] { return Box(EaseType::SineOut); });
    const Ref<System::Object> easeIn = BoxedOnce([] { return Box(EaseType::SineIn); });
    HashTween::ScaleFrom(coin.Get(), RewardTweens::Handed({{keys::kScale, MotionStartScale()},
                                                        {keys::kDuration, landedAt},
                                                        {keys::kDelay, noDelay},
                                                        {keys::kEasing, MotionEaseInOut()}}));
    HashTween::MoveTo(coin.Get(), RewardTweens::Handed({{keys::kPosition, Box(start + forward * hop)},
                                                     {keys::kDuration, hopTime},
                                                     {keys::kDelay, noDelay},
                                                     {keys::kEasing, easeOut}}));
    HashTween::MoveTo(coin.Get(), RewardTweens::Handed({{keys::kPosition, atStart},
                                                     {keys::kDuration, hopTime},
                                                     {keys::kDelay, hopTime},
                                                     {keys::kEasing, easeIn}}));
    HashTween::MoveTo(coin.Get(), RewardTweens::Handed({{keys::kPosition, Box(start + forward * kMotionSecondHop)},
                                                     {keys::kDuration, secondHopTime},
                                                     {keys::kDelay, landedAt},
                                                     {keys::kEasing, easeOut}}));
    HashTween::MoveTo(coin.Get(), RewardTweens::Handed({{keys::kPosition, atStart},
                                                     {keys::kDuration, secondHopTime},
                                                     {keys::kDelay, Box(landed + kMotionSecondHopSeconds)},
                                                     {keys::kEasing, easeIn},
                                                     {keys::kCompleteMessage, ORVEL_STR("OnCoinLanded")}}));
    HashTween::MoveTo(coin.Get(), RewardTweens::Handed({{keys::kPath, path},
                                                     {keys::kDuration, Box(Vector3::Distance(start, target) / speed)},
                                                     {keys::kDelay, Box(flightDelay)},
                                                     {keys::kEasing, easeIn},
                                                     {keys::kCompleteMessage, ORVEL_STR("OnCoinArrived")},
                                                     // The kit makes an int argument a float: boxed as one here, the table is kept as made.
                                                     {keys::kCompleteMessageArg, Box(static_cast<float>(seat))}}));
}

void RewardEffects::PopNumber(Vector3 target)
{
    Ref<OrvelEngine::GameObject> number = get_gameObject();
    Ref<Transform> own = get_transform();
    // Read from the seat's side of the table: a number below its target faces the other way.
    if (own->get_position().z < target.z)
        own->set_rotation(OrvelEngine::Quaternion::Euler(90.0f, 180.0f, 0.0f));
    HashTween::ScaleFrom(number.Get(), RewardTweens::Handed({{keys::kScale, MotionStartScale()},
                                                          {keys::kDuration, BoxedOnce([] { return Box(kMotionNumberGrowSeconds); })},
                                                          {keys::kEasing, MotionEaseInOut()}}));
    HashTween::ValueTo(number.Get(), RewardTweens::Handed({{keys::kFrom, BoxedOnce([] { return Box(1.0f); })},
                                                        {keys::kTo, MotionZero()},
                                                        {keys::kDuration, BoxedOnce([] { return Box(kMotionNumberFadeSeconds); })},
                                                        {keys::kDelay, BoxedOnce([] { return Box(kMotionNumberFadeDelay); })},
                                                        {keys::kUpdateMessage, ORVEL_STR("SetNumberAlpha")},
                                                        {keys::kUpdateMessageTarget, number},
                                                        {keys::kCompleteMessage, ORVEL_STR("OnNumberFaded")}}));
}

void RewardEffects::ShowPlate(int32_t code, int32_t seat, int32_t amount, Vector3 target)
{
    Ref<OrvelEngine::GameObject> plate = get_gameObject();
    Ref<Transform> own = get_transform();
    // The special fish's pictures are drawn larger: shown at a fifth, with the amount moved right.
    const bool special = GameUtil::IsSpecialFishKind(code);
    const float textX = special ? kMotionSpecialTextX : kMotionPlainTextX;
    const float pictureScale = special ? kMotionSpecialPictureScale : kMotionPlainPictureScale;
    Ref<Skrimkit::skrimBaseSprite> picture = GetComponent<Skrimkit::skrimBaseSprite>();
    managed::NullCheck(picture.Get())->SetSprite(RewardSpriteName(RewardNames::kPlatePicturePrefix, code).Get());
    picture->set_scale(Vector3(pictureScale, pictureScale, pictureScale));
    Ref<Transform> icon = RewardChild(own.Get(), RewardNames::kPlateIcon);
    managed::NullCheck(icon->GetComponent<Skrimkit::skrimBaseSprite>().Get())
        ->SetSprite(RewardSpriteName(RewardNames::kPlateIconPrefix, code).Get());
    Ref<Transform> amountChild = RewardChild(own.Get(), RewardNames::kPlateAmount);
    managed::NullCheck(amountChild->GetComponent<Skrimkit::skrimTextMesh>().Get())
        ->set_text(bcl::Int32ToString(amount).Get());
    amountChild->set_localPosition(Vector3(textX, kMotionAmountY, kMotionAmountZ));

    HashTween::ScaleBy(plate.Get(), RewardTweens::Handed({{keys::kAmount, Box(Vector3(kMotionPlateGrow, kMotionPlateGrow, kMotionPlateGrow))},
                                                       {keys::kDuration, Box(kMotionPlateStageSeconds)},
                                                       {keys::kEasing, Box(EaseType::SineInOut)}}));
    HashTween::ScaleBy(plate.Get(), RewardTweens::Handed({{keys::kAmount, Box(Vector3(kMotionPlateShrink, kMotionPlateShrink, kMotionPlateShrink))},
                                                       {keys::kDuration, Box(kMotionPlateStageSeconds)},
                                                       {keys::kDelay, Box(kMotionPlateHoldUntil)},
                                                       {keys::kEasing, Box(EaseType::SineInOut)}}));
    Ref<managed::Array<int32_t>> codeAndSeat = managed::Array<int32_t>::New(2);
    (*codeAndSeat)[0] = code;
    (*codeAndSeat)[1] = seat;
    HashTween::MoveTo(plate.Get(), RewardTweens::Handed({{keys::kPosition, Box(target)},
                                                      {keys::kDuration, Box(kMotionPlateStageSeconds)},
                                                      {keys::kDelay, Box(kMotionPlateHoldUntil)},
                                                      {keys::kEasing, Box(EaseType::SineIn)},
                                                      {keys::kStartMessage, ORVEL_STR("HideChildren")},
                                                      {keys::kCompleteMessage, ORVEL_STR("OnPlateArrived")},
                                                      {keys::kCompleteMessageArg, codeAndSeat}}));
}
