#include "Game/Data/PanelDepths.h"

#include "Game/Data/FixedTable.h"

ORVEL_DEFINE_CLASS(PanelDepths, System::Object, "Assembly-CSharp.dll", "", "PanelDepths")
{
    c.Abstract();
}

namespace
{
constexpr int32_t kPanelDepthValues[PanelDepths::kCount] = {1,  4,  6,  7,   10,  10,  11,  11,  11,  11,
                                                            13, 8,  12, 200, 290, 290, 295, 300, 301, 400};
} // namespace

managed::Array<int32_t>* PanelDepths::get_Values()
{
    static std::atomic<managed::Array<int32_t>*> s_Values{nullptr};
    return FixedTable(s_Values, kPanelDepthValues);
}
