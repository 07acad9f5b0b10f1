#include "ScriptAPI/Debug.h"

#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Debug, System::Object, "OrvelEngine.dll", "OrvelEngine", "Debug") {}

void Debug::Log(System::Object* message)
{
    managed::Ref<System::String> text(ORVEL_STR("Null"));
    if (message != nullptr)
        text = message->ToString();
    ORVEL_ICALL(void (*)(int32_t, System::String*, Object*),
                "OrvelEngine.Debug::Internal_Log(System.Int32,System.String,OrvelEngine.Object)")(0, text, nullptr);
}
} // namespace OrvelEngine
