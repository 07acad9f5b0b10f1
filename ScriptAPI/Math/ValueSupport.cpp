#include "ScriptAPI/Math/ValueSupport.h"

#include "Platform/Managed/Exception.h"

namespace OrvelEngine::mathvalues
{
void RaiseIndexOutOfRange(System::String* message)
{
    managed::Raise(managed::New<System::IndexOutOfRangeException>(message));
}
} // namespace OrvelEngine::mathvalues
