#pragma once
// ItemActionPanel: the bag window's item list: one slot per row of the item table, cloned once from a hidden
// template into a scrolling row, and each slot's owned count redrawn whenever the list shows again.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaSprite.h"

class ItemActionPanel : public PanelBase
{
    ORVEL_CLASS(ItemActionPanel)
public:
    static constexpr char kPrefabName[] = "ItemActionPanel";
    static constexpr float kFirstSlotX = 50.0f;
    static constexpr float kSlotStep = 425.0f;
    static constexpr char kSlotPrefix[] = "ItemSlot";
    // Child names.
    static constexpr char kFrameName[] = "Frame";
    static constexpr char kBandName[] = "Band";
    static constexpr char kGridName[] = "SlotGrid";
    static constexpr char kTemplateName[] = "SlotTemplate";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ItemActionPanel>);
    ORVEL_DECLARE_FIELD_WITH(frameSprite, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(bandSprite, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(slotGrid, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(slotTemplate, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<ItemActionPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    // Shown, then laid out.
    ORVEL_DECLARE_METHOD(Show, void());
    ORVEL_DECLARE_METHOD(Open, void());
    ORVEL_DECLARE_METHOD(Hide, void());
    // Its own object goes inactive and the frame hides.
    ORVEL_DECLARE_METHOD(CloseWindow, void());
    // Each slot's count label: the owned count of the slot's item, in the grid's child order.
    ORVEL_DECLARE_METHOD(Layout, void());
    ORVEL_DECLARE_METHOD(Build, void());
};
