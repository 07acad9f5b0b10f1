#pragma once
// ItemGiveConfirmPanel: the item result panel. Declared with the calls the models make to it; its layout and behaviour come with the
// panel.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class ItemGiveConfirmPanel : public PanelBase
{
    ORVEL_CLASS(ItemGiveConfirmPanel)
public:
    static constexpr char kPrefabName[] = "ItemGiveConfirmPanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ItemGiveConfirmPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static ItemGiveConfirmPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // The items were sent: the panel refills itself.
    ORVEL_DECLARE_METHOD(OnGiveDone, void());
};
