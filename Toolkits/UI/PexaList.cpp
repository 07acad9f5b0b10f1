#include "Toolkits/UI/PexaList.h"

const managed::ClassRecord* PexaListDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"Assembly-CSharp.dll", "", "PexaList`1"};
    return managed::DefineGenericDefinition(slot, definition, 1);
}

static const managed::ClassRegistrar s_PexaListRegistrar(&PexaListDefinition);
