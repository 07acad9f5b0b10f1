#pragma once
// PanelDepths: the fixed drawing depths of the panels, by entry. Each panel applies its entry to its own
// toolkit panel when it initialises, so the waiting panel covers every ordinary panel and the message
// box, and the update dialog covers everything. An index outside the table raises the index error.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"

class PanelDepths : public System::Object
{
    ORVEL_CLASS(PanelDepths)
public:
    static constexpr int32_t kCount = 20;
    // Entries named by the panels that use them.
    static constexpr int32_t kMessageBox = 14;
    static constexpr int32_t kWaitingPanel = 17;

    void Ctor() {}
    // The table, filled on first use and never changed.
    static managed::Array<int32_t>* get_Values();
    ORVEL_EXPOSE(get_Values);
    static int32_t Get(int32_t index) { return (*get_Values())[index]; }
    ORVEL_EXPOSE(Get);
};
