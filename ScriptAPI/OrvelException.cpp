#include "ScriptAPI/OrvelException.h"

#include "Platform/Managed/String.h"

namespace OrvelEngine
{
namespace
{
constexpr int32_t kEngineExceptionHResult = static_cast<int32_t>(0x80004003);
}

ORVEL_DEFINE_CLASS(OrvelException, System::Exception, "OrvelEngine.dll", "OrvelEngine", "OrvelException")
{
    c.Serializable();
}

void OrvelException::Ctor()
{
    System::Exception::Ctor(ORVEL_STR("An engine exception has occurred."));
    m_HResult = kEngineExceptionHResult;
}

void OrvelException::Ctor(System::String* message)
{
    System::Exception::Ctor(message);
    m_HResult = kEngineExceptionHResult;
}

void OrvelException::Ctor(System::String* message, System::Exception* innerException)
{
    System::Exception::Ctor(message, innerException);
    m_HResult = kEngineExceptionHResult;
}

ORVEL_DEFINE_CLASS(MissingObjectException, System::Exception, "OrvelEngine.dll", "OrvelEngine", "MissingObjectException")
{
    c.Serializable();
}

void MissingObjectException::Ctor()
{
    System::Exception::Ctor(ORVEL_STR("An engine exception has occurred."));
    m_HResult = kEngineExceptionHResult;
}

void MissingObjectException::Ctor(System::String* message)
{
    System::Exception::Ctor(message);
    m_HResult = kEngineExceptionHResult;
}

ORVEL_DEFINE_CLASS(MissingReferenceException, System::Exception, "OrvelEngine.dll", "OrvelEngine", "MissingReferenceException")
{
    c.Serializable();
}

void MissingReferenceException::Ctor()
{
    System::Exception::Ctor(ORVEL_STR("The object kept here has been destroyed."));
    m_HResult = kEngineExceptionHResult;
}

void MissingReferenceException::Ctor(System::String* message)
{
    System::Exception::Ctor(message);
    m_HResult = kEngineExceptionHResult;
}
} // namespace OrvelEngine
