#pragma once
// ShopPanel: the in-game shop. Three tabs, one per catalogue kind of the shop model, each a row of pages of item
// views in a clipped, scrollable container; a tap on an item buys it directly or through the pay choice. Pages are
// never destroyed: those a shorter catalogue leaves over are parked under the tab's spares object and taken back
// by name before the template is cloned again.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/GameObject.h"

class PexaToggle;

class ShopPanel : public PanelBase
{
    ORVEL_CLASS(ShopPanel)
public:
    static constexpr char kPrefabName[] = "ShopPanel";
    static constexpr int32_t kHideReason = 12;

    ORVEL_DECLARE_FIELD(tab1Toggle, managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD(tab2Toggle, managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD(tab3Toggle, managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD(page1Root, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(page1Scroll, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(page1Prefab, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(page1Spares, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(page1OffsetX, float);
    ORVEL_DECLARE_FIELD(page1Width, float);
    ORVEL_DECLARE_FIELD(page2Root, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(page2Scroll, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(page2Prefab, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(page2Spares, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(page2OffsetX, float);
    ORVEL_DECLARE_FIELD(page2Width, float);
    ORVEL_DECLARE_FIELD(page3Root, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(page3Scroll, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(page3Prefab, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(page3Spares, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(page3OffsetX, float);
    ORVEL_DECLARE_FIELD(page3Width, float);
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ShopPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<ShopPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);

    // What every opener calls after the getter: hides the waiting panel as any reason but a purchase does, shows
    // the panel again when closing hid it, and asks for the catalogue (the model asks only while it has none).
    ORVEL_DECLARE_METHOD(HideWaiting, void());
    ORVEL_DECLARE_METHOD(SelectFirstTab, void());
    // The shop model's news: the tab of that kind (1, 2, 3) has its products, 4 a tab without products.
    ORVEL_DECLARE_METHOD(OnModelEvent, void(int32_t kind));
    ORVEL_DECLARE_METHOD(Refresh, void(int32_t kind));
    ORVEL_DECLARE_METHOD(ShowPage1, void());
    ORVEL_DECLARE_METHOD(ShowPage2, void());
    ORVEL_DECLARE_METHOD(ShowPage3, void());
    ORVEL_DECLARE_METHOD(FillPages, void(int32_t kind, OrvelEngine::GameObject* container, OrvelEngine::GameObject* spares,
                                         OrvelEngine::GameObject* pagePrefab, int32_t count, int32_t slots, float offsetX,
                                         float pageWidth));
    ORVEL_DECLARE_STATIC_METHOD(RequestTab, void(int32_t key));
    ORVEL_DECLARE_STATIC_METHOD(RequestCatalogue, void(int32_t kind));
    // Client mode 1 orders at once; any other asks how to pay first.
    ORVEL_DECLARE_STATIC_METHOD(Buy, void(int32_t itemId, int32_t price));

    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnTab1Changed, void());
    ORVEL_DECLARE_METHOD(OnTab2Changed, void());
    ORVEL_DECLARE_METHOD(OnTab3Changed, void());
    ORVEL_DECLARE_METHOD(OnTabChanged, void(PexaToggle* toggle, int32_t tab));
    ORVEL_DECLARE_METHOD(ShowPage, void(int32_t tab));

    ORVEL_OVERRIDE(OnInit, void());
    // Closing leaves tab 1 selected for the next showing, then hides the panel.
    ORVEL_OVERRIDE(OnClose, void());
};
