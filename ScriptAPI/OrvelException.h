#pragma once
// The engine's exceptions on the script side: OrvelException, which native code raises by name for
// engine-level errors, and MissingObjectException and MissingReferenceException, which script code raises
// (the latter for an object it kept that was destroyed meanwhile).
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Exception.h"

namespace OrvelEngine
{
class OrvelException : public System::Exception
{
    ORVEL_CLASS(OrvelException)
public:
    void Ctor();
    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* message));
    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* message, System::Exception* innerException));
};

class MissingObjectException : public System::Exception
{
    ORVEL_CLASS(MissingObjectException)
public:
    void Ctor();
    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* message));
};

class MissingReferenceException : public System::Exception
{
    ORVEL_CLASS(MissingReferenceException)
public:
    void Ctor();
    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* message));
};
} // namespace OrvelEngine
