#pragma once
// PairedListItem: the view of one catalogue entry, a slot of a paired list row: its icon, name, second text, shown
// cost and stock, and the take button, usable only when the entry can be taken. The two concrete views read list A
// or list B and send their own request.
#include <cstdint>
#include "Game/Data/ExchangeModel.h"
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"

class PairedListPanel;
class PexaButton;
class PexaSprite;
class UILabel;

class PairedListItem : public PanelBase
{
    ORVEL_CLASS(PairedListItem)
public:
    static constexpr int32_t kStockText = 4835;
    static constexpr int32_t kTakeAtOnce = 0;
    static constexpr int32_t kTakeWithForm = 1;
    ORVEL_DECLARE_FIELD_WITH(owner, (.NotSerialized()), managed::Ref<PairedListPanel>);
    ORVEL_DECLARE_FIELD_WITH(icon, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(stockLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(costLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(infoLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(nameLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(takeButton, (.NotSerialized()), managed::Ref<PexaButton>);
    ORVEL_DECLARE_FIELD_WITH(index, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(id, (.NotSerialized()), int32_t);

    void Ctor();
    ORVEL_DECLARE_VIRTUAL(OnSelected, void());
    ORVEL_DECLARE_VIRTUAL(OnActivate, void());
    ORVEL_DECLARE_VIRTUAL(Refresh, void(int32_t entryId));
    ORVEL_DECLARE_VIRTUAL(GetEntry, managed::Ref<ExchangeItem>());
    ORVEL_DECLARE_METHOD(Init, void(int32_t entryIndex, int32_t entryId, OrvelEngine::GameObject* slot, PairedListPanel* panel));
    ORVEL_DECLARE_METHOD(OnClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(CanTake, bool());
    int32_t get_Id() { return id; }
    ORVEL_EXPOSE(get_Id);
    // The cost as the slot shows it: cost times scale, in float, rounded up.
    static int64_t ShownCost(ExchangeItem* entry);
};

class PairedListItemA : public PairedListItem
{
    ORVEL_CLASS(PairedListItemA)
public:
    void Ctor() { PairedListItem::Ctor(); }
    ORVEL_OVERRIDE(GetEntry, managed::Ref<ExchangeItem>());
    ORVEL_OVERRIDE(OnSelected, void());
    ORVEL_OVERRIDE(OnActivate, void());
};

class PairedListItemB : public PairedListItem
{
    ORVEL_CLASS(PairedListItemB)
public:
    void Ctor() { PairedListItem::Ctor(); }
    ORVEL_OVERRIDE(GetEntry, managed::Ref<ExchangeItem>());
    ORVEL_OVERRIDE(OnSelected, void());
    ORVEL_OVERRIDE(OnActivate, void());
};
