#include "Runtime/Shaders/PropertyNameToID.h"

#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Shaders/FastPropertyName.h"

int32_t PropertyNameToID(ScriptingStringPtr name)
{
    if (ScriptingStringIsNull(&name))
        return -1;
    Vitrail::FastPropertyName id;
    id.Init(ScriptingStringToCpp(name).c_str());
    return id.index;
}
