#pragma once
// OrvelEngine.Debug: script log calls into the engine log, as logs (level 0), warnings (1) and
// errors (2), with an optional context object; exceptions through the engine's exception log.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Exception.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
class Object;

class Debug : public System::Object
{
    ORVEL_CLASS(Debug)
public:
    // Log and LogError(message) log a placeholder for a null message; the others raise
    // NullReferenceException for it.
    static void Log(System::Object* message);
    ORVEL_EXPOSE(Log);
    static void LogWarning(System::Object* message);
    ORVEL_EXPOSE_AS(LogWarning, void (*)(System::Object*));
    static void LogWarning(System::Object* message, Object* context);
    ORVEL_EXPOSE_AS(LogWarning, void (*)(System::Object*, Object*));
    static void LogError(System::Object* message);
    ORVEL_EXPOSE_AS(LogError, void (*)(System::Object*));
    static void LogError(System::Object* message, Object* context);
    ORVEL_EXPOSE_AS(LogError, void (*)(System::Object*, Object*));
    static void LogException(System::Exception* exception);
    ORVEL_EXPOSE_AS(LogException, void (*)(System::Exception*));
    static void LogException(System::Exception* exception, Object* context);
    ORVEL_EXPOSE_AS(LogException, void (*)(System::Exception*, Object*));

    // Lines are not drawn in the player; the call still reaches the engine.
    static void DrawLine(Vector3 start, Vector3 end, Color color);
    ORVEL_EXPOSE(DrawLine);

    static void Internal_Log(int32_t level, System::String* message, Object* context);
    static void Internal_LogException(System::Exception* exception, Object* context);
};
} // namespace OrvelEngine
