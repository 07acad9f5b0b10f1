#pragma once
// OrvelEngine.TextAsset: a text or binary file of the project as scripts read it.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
class TextAsset : public Object
{
    ORVEL_CLASS(TextAsset)
public:
    // The text up to its first NUL byte.
    managed::Ref<System::String> get_text();
    ORVEL_EXPOSE(get_text);
    // Every byte of the file.
    managed::Ref<managed::Array<uint8_t>> get_bytes();
    ORVEL_EXPOSE(get_bytes);
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();
};
} // namespace OrvelEngine
