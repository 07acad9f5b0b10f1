#include "ScriptAPI/UI/UiObjectPool.h"

#include "Platform/Managed/String.h"
#include "ScriptAPI/Debug.h"

namespace OrvelEngine::UI
{
const managed::ClassRecord* UiObjectPoolDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"OrvelEngine.UI.dll", "OrvelEngine.UI", "UiObjectPool`1"};
    return managed::DefineGenericDefinition(slot, definition, 1);
}
static const managed::ClassRegistrar s_UiObjectPoolRegistrar(&UiObjectPoolDefinition);

void LogAlreadyReleased()
{
    managed::Ref<System::String> message =
        System::String::New("The element given back is already in its pool: it was released twice.");
    Debug::LogError(message.Get());
}
} // namespace OrvelEngine::UI
