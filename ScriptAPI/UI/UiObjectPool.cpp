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
        System::String::New("Trying to release an object to the pool that is already released to the pool.");
    Debug::LogError(message.Get());
}
} // namespace OrvelEngine::UI
