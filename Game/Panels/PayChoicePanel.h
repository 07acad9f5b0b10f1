#pragma once
// PayChoicePanel: asks how to pay for a shop item when the client mode does not buy directly. It shows the price
// and up to three choices, each of which orders the item the last Show named with its own pay kind and text.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/GameObject.h"

class UILabel;

class PayChoicePanel : public PanelBase
{
    ORVEL_CLASS(PayChoicePanel)
public:
    static constexpr char kPrefabName[] = "PayChoicePanel";
    static constexpr int32_t kWaitingReason = 4;
    static constexpr int32_t kPriceText = 5800;

    ORVEL_DECLARE_FIELD(priceLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(itemId, int32_t);
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<PayChoicePanel>);

    void Ctor() { PanelBase::Ctor(); }
    static managed::NullChecked<PayChoicePanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);

    ORVEL_DECLARE_METHOD(Show, void(int32_t price, int32_t itemId));
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnChoice1Click, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnChoice2Click, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnChoice3Click, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(Order, void(int32_t payKind, System::String* text));
    // Moves the choices for the client mode; only their local y changes.
    ORVEL_DECLARE_METHOD(LayOutChoices, void(int32_t clientMode));
    ORVEL_OVERRIDE(OnInit, void());
};
