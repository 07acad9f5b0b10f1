#pragma once
// BagPanel: the bag panel. Declared with the calls the models make to it; its layout and behaviour come with the
// panel.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class BagPanel : public PanelBase
{
    ORVEL_CLASS(BagPanel)
public:
    static constexpr char kPrefabName[] = "BagPanel";
    // The first of the summary's separators; the table's chat bubbles join their lines with it too.
    static constexpr char kFirstSummarySeparator[] = "\n";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<BagPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static BagPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // Redraws from the bag view.
    ORVEL_DECLARE_METHOD(Refresh, void());
    // The server named the target player: the confirmation page.
    ORVEL_DECLARE_METHOD(OnResult, void(int32_t value1, int32_t value2, System::String* text));
};
