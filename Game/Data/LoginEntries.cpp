#include "Game/Data/LoginEntries.h"

#include "Game/Shell/AppRoot.h"
#include "Platform/Managed/Exception.h"

ORVEL_DEFINE_CLASS(LoginEntry, System::Object, "Assembly-CSharp.dll", "", "LoginEntry")
{
}
ORVEL_DEFINE_CLASS(ValueRow, LoginEntry, "Assembly-CSharp.dll", "", "ValueRow")
{
}
ORVEL_DEFINE_CLASS(IntPair, LoginEntry, "Assembly-CSharp.dll", "", "IntPair")
{
}
ORVEL_DEFINE_CLASS(LoginFlags, LoginEntry, "Assembly-CSharp.dll", "", "LoginFlags")
{
}

void ValueRow::Ctor(int32_t id, uint8_t flag, int32_t value)
{
    Id = id;
    Flag = flag;
    Value = value;
    AppRoot::get_Instance()->set_RewardCycleIndex(flag);
}

void IntPair::Ctor(int32_t id, uint8_t flag)
{
    Id = id;
    Flag = flag;
}

void LoginFlags::Ctor(int32_t id, uint8_t flag, uint8_t order)
{
    Id = id;
    Flag = flag;
    Order = order;
}

int32_t LoginFlags::CompareByOrder(LoginFlags* a, LoginFlags* b)
{
    managed::NullCheck(a);
    managed::NullCheck(b);
    if (a->Order < b->Order)
        return -1;
    return a->Order > b->Order ? 1 : 0;
}
