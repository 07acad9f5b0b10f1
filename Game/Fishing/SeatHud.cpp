#include "Game/Fishing/SeatHud.h"

#include "Game/Net/ModelTrace.h"

#include <string>

#include "Game/Data/GameState.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/SeatHudLayout.h"
#include "Game/Fishing/SeatView.h"
#include "ScriptAPI/Debug.h"
#include "Game/Panels/PanelChildren.h"
#include "ScriptAPI/Transform.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
namespace seatlayout = SeatHudLayout;

ORVEL_DEFINE_CLASS(SeatHud, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SeatHud")
{
}

namespace
{
// The anchor of the seat, its display cloned from the template when the anchor has none yet.
Ref<GameObject> SeatPlacedAnchor(Transform* hud, const char* prefix, int32_t seat, GameObject* templateObject, const char* display)
{
    Ref<GameObject> anchor = panelchildren::Child(hud, (prefix + std::to_string(seat)).c_str());
    if (anchor == nullptr)
        return nullptr;
    Ref<Transform> anchorTransform = anchor->get_transform();
    if (panelchildren::Child(anchorTransform.Get(), display) == nullptr && templateObject != nullptr)
    {
        Ref<GameObject> clone = managed::As<GameObject>(OrvelEngine::Object::Instantiate(templateObject));
        if (clone != nullptr)
        {
            clone->set_name(String::New(display).Borrow());
            Ref<Transform> place = clone->get_transform();
            place->set_parent(anchorTransform);
            place->set_localScale(Vector3(seatlayout::kDisplayScale, seatlayout::kDisplayScale, seatlayout::kDisplayScale));
            place->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
        }
    }
    return anchor;
}
} // namespace

void SeatHud::Ctor()
{
    wheelEffects = managed::Array<SeatWheelEffect>::New(4);
    valuePopups = managed::Array<SeatValuePopup>::New(4);
}

void SeatHud::Awake()
{
    Ref<Transform> own = get_transform();
    Ref<GameObject> wheelTemplate = panelchildren::Child(own.Get(), seatlayout::kWheelTemplate);
    if (wheelTemplate != nullptr)
        wheelTemplate->SetActive(false);
    for (int32_t i = 0; i < 4; ++i)
        if (Ref<GameObject> anchor = SeatPlacedAnchor(own, seatlayout::kWheelAnchorPrefix, i, wheelTemplate, seatlayout::kWheelDisplay))
            (*wheelEffects)[i] = anchor->AddComponent<SeatWheelEffect>();
    Ref<GameObject> valueTemplate = panelchildren::Child(own.Get(), seatlayout::kValueTemplate);
    if (valueTemplate != nullptr)
        valueTemplate->SetActive(false);
    for (int32_t j = 0; j < 4; ++j)
        if (Ref<GameObject> anchor = SeatPlacedAnchor(own, seatlayout::kValueAnchorPrefix, j, valueTemplate, seatlayout::kValueDisplay))
            (*valuePopups)[j] = anchor->AddComponent<SeatValuePopup>();
}

int32_t SeatHud::DisplayOf(int32_t seat, int32_t localSeat)
{
    return localSeat >= 2 ? (seat + 2) % 4 : seat;
}

float SeatHud::OffsetOf(int32_t seat, int32_t localSeat)
{
    const bool lowerHalf = localSeat >= 2 ? seat >= 2 : seat <= 1;
    return lowerHalf ? seatlayout::kSeatOffset : -seatlayout::kSeatOffset;
}

void SeatHud::SetSeat(int64_t value, int32_t seat)
{
    if (seat < 0 || seat > 3)
    {
        OrvelEngine::Debug::Log(String::New("SeatHud: no seat " + std::to_string(seat)).Borrow());
        return;
    }
    Ref<GameState> state = GameState::get_Instance();
    Ref<SeatPlayer> mine = state->get_MySeat();
    const int32_t localSeat = mine != nullptr ? mine->get_SeatIndex() : 0;
    const int32_t d = DisplayOf(seat, localSeat);
    // The place that shows the value decides: a value shown there is not cut short by a later one.
    Ref<SeatWheelEffect> wheel = (*wheelEffects)[d];
    Ref<SeatValuePopup> popup = (*valuePopups)[d];
    if (wheel == nullptr || popup == nullptr || !wheel->IsIdle() || !popup->IsIdle())
        return;
    if (Ref<FishingSceneController> scene = state->get_FishingScene())
    {
        Ref<managed::Array<SeatView>> views = scene->seatViews;
        Ref<SeatView> view = views != nullptr && seat < views->get_Length() ? (*views)[seat] : nullptr;
        if (view != nullptr && OrvelEngine::Object::op_Implicit(view->root.Get()))
        {
            const Vector3 cannon = view->root->get_transform()->get_localPosition();
            anchorX = cannon.x;
            anchorY = cannon.y;
            anchorZ = cannon.z;
        }
    }
    placedY = static_cast<int32_t>(anchorY + OffsetOf(seat, localSeat));
    wheel->get_transform()->set_localPosition(Vector3(anchorX, static_cast<float>(placedY), anchorZ));
    reinterpret_cast<ISeatEffect*>(wheel.Get())->SetShown(false);
    popup->Show(value);
    ModelTrace::Line("seat hud: seat %d shows %lld on display %d", seat, static_cast<long long>(value), d);
}
