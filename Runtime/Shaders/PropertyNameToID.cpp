#include "Runtime/Shaders/PropertyNameToID.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Mono/ScriptingStrings.h"

int32_t PropertyNameToID(ScriptingStringPtr name)
{
    if (ScriptingStringIsNull(&name))
        return -1;
    Vitrail::FastPropertyName id;
    id.Init(ScriptingStringToCpp(name).c_str());
    return id.index;
}
