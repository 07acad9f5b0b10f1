#include "ScriptAPI/UI/UiTweenRunner.h"

#include "Platform/Managed/String.h"
#include "ScriptAPI/Debug.h"

namespace OrvelEngine::UI
{
const managed::ClassRecord* UiTweenRunnerDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"OrvelEngine.UI.dll", "OrvelEngine.UI", "UiTweenRunner`1"};
    return managed::DefineGenericDefinition(slot, definition, 1);
}
static const managed::ClassRegistrar s_UiTweenRunnerRegistrar(&UiTweenRunnerDefinition);

void WarnTweenRunnerWithoutHost()
{
    managed::Ref<System::String> message =
        System::String::New("The tween runner's coroutine container is not configured: call Init with its host first.");
    Debug::LogWarning(message.Get());
}
} // namespace OrvelEngine::UI
