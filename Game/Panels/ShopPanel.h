#pragma once
// ShopPanel: the in-game shop. This form is the panel loaded under its prefab's name; its tabs and products are not part of it.
#include "Game/Panels/PanelBase.h"
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"

class ShopPanel : public PanelBase
{
    ORVEL_CLASS(ShopPanel)
public:
    static constexpr char kPrefabName[] = "ShopPanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ShopPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static ShopPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // The shop model's news: the tab of that kind (1, 2, 3) has changed, 4 a tab without products.
    ORVEL_DECLARE_METHOD(OnModelEvent, void(int32_t kind));
    // Hides the waiting panel as any reason but a purchase does; the value is not used.
    ORVEL_DECLARE_METHOD(HideWaiting, void(int32_t value));
};
