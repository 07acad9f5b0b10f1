#pragma once
// The shop's item views, one per catalogue kind: A and B show one amount of something (kinds 1 and 2), the bundle
// view up to five rewards (kind 3). The shop fills a slot by SetupItem, which binds the slot's children and the buy
// tap, and again by ShowItem on later fills; a tap buys the entry the view was last given, at its current price.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"

class PexaSprite;
class UILabel;

class ShopItemViewA : public PanelBase
{
    ORVEL_CLASS(ShopItemViewA)
public:
    ORVEL_DECLARE_FIELD(owner, managed::Ref<System::Object>);
    ORVEL_DECLARE_FIELD(icon, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(badge, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(nameLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(amountLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(priceLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(value, int32_t);
    ORVEL_DECLARE_FIELD(itemId, int32_t);
    ORVEL_DECLARE_FIELD(index, int32_t);

    void Ctor() { PanelBase::Ctor(); }
    ORVEL_OVERRIDE(SetupItem, void(int32_t extra, int32_t index, int32_t itemId, OrvelEngine::GameObject* slot, PanelBase* owner));
    ORVEL_OVERRIDE(ShowItem, void(int32_t extra, int32_t index, int32_t itemId, OrvelEngine::GameObject* slot, PanelBase* owner));
    // (Not OnClick: the UI camera's message of that name reaches every component of the slot.)
    ORVEL_DECLARE_METHOD(OnBuyClick, void(OrvelEngine::GameObject* sender));
};

class ShopItemViewB : public PanelBase
{
    ORVEL_CLASS(ShopItemViewB)
public:
    ORVEL_DECLARE_FIELD(owner, managed::Ref<System::Object>);
    ORVEL_DECLARE_FIELD(badge, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(icon, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(nameLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(amountLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(priceLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(extra, int32_t);
    ORVEL_DECLARE_FIELD(itemId, int32_t);
    ORVEL_DECLARE_FIELD(index, int32_t);

    void Ctor() { PanelBase::Ctor(); }
    ORVEL_OVERRIDE(SetupItem, void(int32_t extra, int32_t index, int32_t itemId, OrvelEngine::GameObject* slot, PanelBase* owner));
    ORVEL_OVERRIDE(ShowItem, void(int32_t extra, int32_t index, int32_t itemId, OrvelEngine::GameObject* slot, PanelBase* owner));
    // (Not OnClick: the UI camera's message of that name reaches every component of the slot.)
    ORVEL_DECLARE_METHOD(OnBuyClick, void(OrvelEngine::GameObject* sender));
};

class ShopBundleView : public PanelBase
{
    ORVEL_CLASS(ShopBundleView)
public:
    ORVEL_DECLARE_FIELD(owner, managed::Ref<System::Object>);
    ORVEL_DECLARE_FIELD(icon, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(priceLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(extra, int32_t);
    ORVEL_DECLARE_FIELD(itemId, int32_t);
    ORVEL_DECLARE_FIELD(index, int32_t);
    ORVEL_DECLARE_FIELD(nameLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(nameShadowLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(contentRows, managed::Ref<managed::Array<OrvelEngine::GameObject>>);
    ORVEL_DECLARE_FIELD(contentNameLabels, managed::Ref<managed::Array<UILabel>>);
    ORVEL_DECLARE_FIELD(contentAmountLabels, managed::Ref<managed::Array<UILabel>>);

    void Ctor();
    ORVEL_OVERRIDE(SetupItem, void(int32_t extra, int32_t index, int32_t itemId, OrvelEngine::GameObject* slot, PanelBase* owner));
    ORVEL_OVERRIDE(ShowItem, void(int32_t extra, int32_t index, int32_t itemId, OrvelEngine::GameObject* slot, PanelBase* owner));
    // (Not OnClick: the UI camera's message of that name reaches every component of the slot.)
    ORVEL_DECLARE_METHOD(OnBuyClick, void(OrvelEngine::GameObject* sender));
};
