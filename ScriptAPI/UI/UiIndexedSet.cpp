#include "ScriptAPI/UI/UiIndexedSet.h"

namespace OrvelEngine::UI
{
const managed::ClassRecord* UiIndexedSetDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"OrvelEngine.UI.dll", "OrvelEngine.UI", "UiIndexedSet`1"};
    return managed::DefineGenericDefinition(slot, definition, 1);
}
static const managed::ClassRegistrar s_UiIndexedSetRegistrar(&UiIndexedSetDefinition);

void RaiseIndexedSetInsert()
{
    managed::RaiseNotSupported("An indexed set keeps no insertion order: it cannot insert at a position.");
}

void RaiseIndexedSetEnumeration()
{
    managed::RaiseWithMessage(System::NotImplementedException::Class(),
                              "The indexed set is walked by index; it has no enumerator.");
}
} // namespace OrvelEngine::UI
