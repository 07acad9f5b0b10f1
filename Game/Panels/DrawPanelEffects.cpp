#include "Game/Panels/DrawPanel.h"

#include <cmath>
#include <string>

#include "Game/Data/GameUtil.h"
#include "Game/Panels/CoinFlight.h"
#include "Game/Panels/DrawPanelLayout.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/PanelChildren.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/HashTween/HashTweenEasing.h"
#include "Toolkits/UI/PexaSpriteFrames.h"
#include "Toolkits/UI/PexaTextLog.h"

// The draw panel's moving parts: the log lines and their markers, the ring's chasers and bulbs, the winners' feed
// and the collected coins' flights.
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
namespace drawnames = DrawPanelLayout;

namespace
{
constexpr float kEffectDegrees = 3.14159265358979f / 180.0f;
constexpr int32_t kEffectChasers = 4;
constexpr int32_t kTwinkleLights = 20;
constexpr int32_t kFlyingCoins = 5;
constexpr float kMarkerStep = 23.0f;
constexpr float kMarkerOffset = 46.0f;
constexpr HashTweenKit::EaseType kCoinEase = HashTweenKit::EaseType::Linear;

Ref<String> EffectText(int32_t id)
{
    return GameUtil::GetText(id);
}

Ref<String> Wrapped(const char* prefix, String* text)
{
    return String::Concat(String::New(prefix).Borrow(), text, String::New(drawnames::kSuffix).Borrow());
}

Ref<Transform> MarkerList(DrawPanel* panel, const char* path)
{
    return managed::NullCheck(panelchildren::Child(panel, path).Get())->get_transform();
}
} // namespace

void DrawPanel::AddWinnerLine(String* name, String* prize)
{
    Ref<String> line = String::Concat(Wrapped(drawnames::kColourPrefix, EffectText(drawnames::kWinnerWordText).Borrow()).Borrow(),
                                      Wrapped(drawnames::kNamePrefix, name).Borrow());
    line = String::Concat(line.Get(), Wrapped(drawnames::kColourPrefix, EffectText(drawnames::kPrizeWordText).Borrow()).Borrow(),
                          Wrapped(drawnames::kPrizePrefixMarkup, prize).Borrow());
    managed::NullCheck(winnersLog.Get())->Add(line.Get());
}

void DrawPanel::AddRecordLine(String* time, String* prize)
{
    Ref<String> line = String::Concat(String::New(drawnames::kTimePrefix).Borrow(), time,
                                      Wrapped(drawnames::kColourPrefix, EffectText(drawnames::kPrizeWordText).Borrow()).Borrow());
    line = String::Concat(line.Get(), Wrapped(drawnames::kPrizePrefixMarkup, prize).Borrow());
    managed::NullCheck(recordLog.Get())->Add(line.Get());
}

void DrawPanel::AddNewMarker(Transform* list)
{
    Ref<DrawPanel> keep(this);
    managed::NullCheck(list);
    const bool six = list->get_gameObject()->get_name()->Contains(String::New(drawnames::kSixMarkersText).Borrow());
    const int32_t children = list->get_childCount();
    if (children >= (six ? 6 : 5))
        return;
    Ref<Transform> from = managed::NullCheck(list->Find(String::New(drawnames::kMarkerTemplate).Borrow()).Get());
    Ref<GameObject> marker = managed::As<GameObject>(OrvelEngine::Object::Instantiate(from->get_gameObject().Borrow()));
    marker->set_name(String::New(drawnames::kMarkerName).Borrow());
    Ref<Transform> placed = marker->get_transform();
    placed->SetParent(list, false);
    marker->SetActive(true);
    const Vector3 at = from->get_localPosition();
    placed->set_localPosition(Vector3{at.x, at.y + (static_cast<float>(children) * kMarkerStep - kMarkerOffset), at.z});
    placed->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
}

void DrawPanel::SetAllLights(bool lit)
{
    for (Ref<GameObject> light : *itemLights)
        panelchildren::SetShown(light.Get(), lit);
}

void DrawPanel::StepChasers()
{
    for (int32_t i = 0; i < kEffectChasers; ++i)
    {
        const float a = segmentAngle * static_cast<float>(stepIndex + kEffectChasers - 1 - i) * kEffectDegrees;
        (*chasers)[i]->get_transform()->set_localPosition(
            Vector3{ringCentre.x + std::cos(a) * kRingRadius, ringCentre.y - std::sin(a) * kRingRadius, ringCentre.z});
    }
    stepTimer = 0.0f;
    stepIndex = stepIndex + 1 >= segmentCount ? 0 : stepIndex + 1;
}

void DrawPanel::FeedStep()
{
    const int32_t r = random->Next(1, 9);
    if (r != 1)
    {
        AddWinnerLine(GameUtil::BuildRandomText().Borrow(), GameUtil::GetValueText(r).Borrow());
        AddNewMarker(MarkerList(this, drawnames::kWinnerMarkers).Borrow());
    }
    feedInterval = RandomRange(0.5f, 3.0f);
    feedTimer = 0.0f;
}

void DrawPanel::TwinkleStep()
{
    SetAllLights(false);
    const int32_t count = itemLights->get_Count();
    for (int32_t i = 0; i < kTwinkleLights && count > 0; ++i)
        panelchildren::SetShown(itemLights->get_Item(random->Next(0, count)).Borrow(), true);
    twinkleTimer = 0.0f;
}

float DrawPanel::RandomRange(float from, float to)
{
    return from + static_cast<float>(random->NextDouble()) * (to - from);
}

Vector3 DrawPanel::CoinTargetPosition()
{
    return DrawChild(this, drawnames::kCoinTarget)->get_transform()->get_position();
}

void DrawPanel::FlyCoins(Vector3 target, Vector3 apex)
{
    Ref<DrawPanel> keep(this);
    Ref<Transform> from = managed::NullCheck(coinTemplate.Get())->get_transform();
    for (int32_t i = 0; i < kFlyingCoins; ++i)
    {
        Ref<GameObject> coin = managed::As<GameObject>(OrvelEngine::Object::Instantiate(coinTemplate.Get()));
        Ref<Transform> placed = coin->get_transform();
        placed->set_parent(from->get_parent().Borrow());
        coin->SetActive(true);
        if (Ref<PexaSpriteFrames> frames = coin->GetComponent<PexaSpriteFrames>())
            frames->FrameRate = random->Next(10, 20);
        const float scale = RandomRange(0.1f, 0.2f);
        placed->set_localScale(Vector3{scale, scale, scale});
        Vector3 start = from->get_position();
        start.x += RandomRange(-0.2f, 0.2f);
        start.y += RandomRange(-0.2f, 0.2f);
        placed->set_position(start);
        Vector3 end = target;
        end.x += RandomRange(-0.1f, 0.1f);
        Vector3 via = apex;
        via.x += RandomRange(-0.2f, 0.2f);
        via.y += RandomRange(-0.2f, 0.2f);
        // The bend lies in the coins' own plane: a UI root placed away from z 0 keeps its coins in view.
        via.z = start.z;
        coinflight::FlyCoin(coin.Get(), end, via, get_gameObject().Borrow(), "DestroyCoin", kCoinEase);
    }
    panelchildren::PlayVoice(kCoinVoice);
    LobbyPanelTrace::Line("draw: %d coins fly", kFlyingCoins);
}

void DrawPanel::DestroyCoin(GameObject* coin)
{
    if (!panelchildren::Exists(coin))
        return;
    coin->SetActive(false);
    OrvelEngine::Object::DestroyImmediate(coin, false);
}
