#pragma once
// ItemPopupPanel: the item pop-up that frames the action list and the item panel. Its header image follows the
// content shown; the rest of its layout comes with the pop-up.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Toolkits/UI/PexaSprite.h"

class ItemPopupPanel : public PanelBase
{
    ORVEL_CLASS(ItemPopupPanel)
public:
    static constexpr char kPrefabName[] = "ItemPopupPanel";
    // The header images of the three contents: the action list, the third content panel, the item panel.
    static constexpr const char* kHeaderSprites[] = {"item_header_actions", "item_header_other", "item_header_item"};
    static constexpr char kHeaderChildName[] = "Header";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ItemPopupPanel>);
    ORVEL_DECLARE_FIELD_WITH(headerSprite, (.NotSerialized()), managed::Ref<PexaSprite>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static ItemPopupPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    // Kind 0, 1 or 2 picks the header image; any other kind leaves it.
    ORVEL_DECLARE_METHOD(ShowKind, void(int32_t kind));
    ORVEL_DECLARE_METHOD(Hide, void());
};
