// The native side of the script Gradient: a native colour ramp made with the object and freed with it.
// Scripts only make and drop it; the serializer reads and writes its keys.
#include <vector>

#include "Runtime/Math/Gradient.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"

namespace
{
// The script object's first instance field, which holds the native ramp.
Gradient** GradientFieldOf(ScriptingObjectPtr self)
{
    std::vector<ScriptingFieldPtr> fields;
    for (ScriptingClassPtr klass = ScriptingObjectGetClass(self); klass != nullptr && fields.empty();
         klass = ScriptingClassGetParent(klass))
        ScriptingClassGetFields(klass, fields);
    if (fields.empty())
        return nullptr;
    return reinterpret_cast<Gradient**>(reinterpret_cast<char*>(self) + ScriptingFieldGetOffset(fields[0]));
}

void Gradient_Init(ScriptingObjectPtr self)
{
    Gradient** field = self != nullptr ? GradientFieldOf(self) : nullptr;
    if (field == nullptr)
        RaiseNullReferenceException("GetRef");
    *field = new Gradient();
}

// The field keeps its value: the object is being finalized and nothing reads it again.
void Gradient_Cleanup(ScriptingObjectPtr self)
{
    Gradient** field = self != nullptr ? GradientFieldOf(self) : nullptr;
    if (field == nullptr || *field == nullptr)
        return;
    delete *field;
}

void RegisterGradientBindings()
{
    RegisterInternalCall("OrvelEngine.Gradient::Init", &Gradient_Init);
    RegisterInternalCall("OrvelEngine.Gradient::Cleanup", &Gradient_Cleanup);
}

const bool s_GradientBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterGradientBindings);
    return true;
}();
} // namespace
