#pragma once
// ItemPopupPanel: the bag window's frame. It shows one of its three views at a time (the item list, the sell view,
// the give view), each a panel of its own beside the frame in the level's panel container; its title image
// follows the view shown.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaSprite.h"

class ItemPopupPanel : public PanelBase
{
    ORVEL_CLASS(ItemPopupPanel)
public:
    static constexpr char kPrefabName[] = "ItemPopupPanel";
    // The title images of the three views: the item list, the sell view, the give view.
    static constexpr const char* kTitleSprites[] = {"item_title_list", "item_title_sell", "item_title_give"};
    static constexpr int32_t kListView = 0;
    static constexpr int32_t kSellView = 1;
    static constexpr int32_t kGiveView = 2;
    static constexpr int32_t kDepthEntry = 6;
    // Child names.
    static constexpr char kCloseButtonName[] = "CloseButton";
    static constexpr char kTitleName[] = "Title";
    static constexpr char kSecondCloseButtonName[] = "CloseButton2";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ItemPopupPanel>);
    ORVEL_DECLARE_FIELD_WITH(closeButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(titleSprite, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(secondCloseButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(shownView, (.NotSerialized()), int32_t);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<ItemPopupPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    // Shown with the item list.
    ORVEL_DECLARE_METHOD(Open, void());
    ORVEL_DECLARE_METHOD(ShowListView, void());
    ORVEL_DECLARE_METHOD(ShowGiveView, void());
    ORVEL_DECLARE_METHOD(ShowSellView, void());
    // View 0, 1 or 2 picks the title image; any other value leaves it.
    ORVEL_DECLARE_METHOD(ShowKind, void(int32_t view));
    // Both close buttons: the three views and the frame hide.
    ORVEL_DECLARE_METHOD(CloseAll, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(Hide, void());
};
