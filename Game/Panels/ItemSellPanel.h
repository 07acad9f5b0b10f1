#pragma once
// ItemSellPanel: the item amount panel. Declared with the calls the models make to it; its layout and behaviour come with the
// panel.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class ItemSellPanel : public PanelBase
{
    ORVEL_CLASS(ItemSellPanel)
public:
    static constexpr char kPrefabName[] = "ItemSellPanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ItemSellPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static ItemSellPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_FIELD_WITH(itemRef, (.NotSerialized()), int32_t);
    // The sell view of an item-table row: the row is kept; the view's drawing comes with the panel.
    ORVEL_DECLARE_METHOD(Show, void(int32_t itemRef));
    // The amount action succeeded: its count label and its text.
    ORVEL_DECLARE_METHOD(OnMessage60, void());
};
