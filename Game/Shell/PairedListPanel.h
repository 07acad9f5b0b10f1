#pragma once
// PairedListPanel: the exchange panel with its two catalogues and its records. Declared with the calls the models make to it; its layout and behaviour come with the
// panel.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"

class PairedListPanel : public PanelBase
{
    ORVEL_CLASS(PairedListPanel)
public:
    static constexpr char kPrefabName[] = "PairedListPanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<PairedListPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static PairedListPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // Redraws while shown.
    ORVEL_DECLARE_METHOD(Refresh, void());
    // The records tab asks the server again next time.
    ORVEL_DECLARE_METHOD(ExpireRecords, void());
    // Writes the new balance and redraws.
    ORVEL_DECLARE_METHOD(Rebuild, void());
};
