#pragma once
// OrvelEngine.Debug: script log calls into the engine log.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
class Debug : public System::Object
{
    ORVEL_CLASS(Debug)
public:
    // Logs the message's text (a placeholder for null) at log level, without a context object.
    static void Log(System::Object* message);
    ORVEL_EXPOSE(Log);
};
} // namespace OrvelEngine
