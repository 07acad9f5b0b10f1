#include "Runtime/GfxDevice/CurrentShaderName.h"

std::string& CurrentShaderName()
{
    static std::string name;
    return name;
}
