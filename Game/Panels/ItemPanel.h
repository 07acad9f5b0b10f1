#pragma once
// ItemPanel: the item panel. Declared with the calls the models make to it; its layout and behaviour come with the
// panel.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class ItemPanel : public PanelBase
{
    ORVEL_CLASS(ItemPanel)
public:
    static constexpr char kPrefabName[] = "ItemPanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ItemPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static ItemPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // The server named the target player: the confirmation panel.
    ORVEL_DECLARE_METHOD(OnResult, void(int32_t value1, int32_t value2, System::String* text));
};
