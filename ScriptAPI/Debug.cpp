#include "ScriptAPI/Debug.h"

#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(Debug, System::Object, "OrvelEngine.dll", "OrvelEngine", "Debug")
{
    c.Sealed();
}

namespace
{
Ref<System::String> TextOrPlaceholder(System::Object* message)
{
    return message != nullptr ? message->ToString() : Ref<System::String>(ORVEL_STR("Null"));
}

Ref<System::String> TextOf(System::Object* message)
{
    return managed::NullCheck(message)->ToString();
}
} // namespace

void Debug::Internal_Log(int32_t level, System::String* message, Object* context)
{
    ORVEL_ICALL(void (*)(int32_t, System::String*, Object*),
                "OrvelEngine.Debug::Internal_Log(System.Int32,System.String,OrvelEngine.Object)")(level, message, context);
}

void Debug::Internal_LogException(System::Exception* exception, Object* context)
{
    ORVEL_ICALL(void (*)(System::Exception*, Object*),
                "OrvelEngine.Debug::Internal_LogException(System.Exception,OrvelEngine.Object)")(exception, context);
}

void Debug::DrawLine(Vector3 start, Vector3 end, Color color)
{
    ORVEL_ICALL(void (*)(Vector3*, Vector3*, Color*, float, bool),
                "OrvelEngine.Debug::INTERNAL_CALL_DrawLine(OrvelEngine.Vector3&,OrvelEngine.Vector3&,OrvelEngine.Color&,"
                "System.Single,System.Boolean)")(&start, &end, &color, 0.0f, true);
}

void Debug::Log(System::Object* message)
{
    Internal_Log(0, TextOrPlaceholder(message).Borrow(), nullptr);
}

void Debug::LogWarning(System::Object* message)
{
    Internal_Log(1, TextOf(message).Borrow(), nullptr);
}

void Debug::LogWarning(System::Object* message, Object* context)
{
    Internal_Log(1, TextOf(message).Borrow(), context);
}

void Debug::LogError(System::Object* message)
{
    Internal_Log(2, TextOrPlaceholder(message).Borrow(), nullptr);
}

void Debug::LogError(System::Object* message, Object* context)
{
    Internal_Log(2, TextOf(message).Borrow(), context);
}

void Debug::LogException(System::Exception* exception)
{
    Internal_LogException(exception, nullptr);
}

void Debug::LogException(System::Exception* exception, Object* context)
{
    Internal_LogException(exception, context);
}
} // namespace OrvelEngine
