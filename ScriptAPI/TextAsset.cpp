#include "ScriptAPI/TextAsset.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(TextAsset, Object, "OrvelEngine.dll", "OrvelEngine", "TextAsset") {}

Ref<System::String> TextAsset::get_text()
{
    return ORVEL_ICALL(Ref<System::String> (*)(TextAsset*), "OrvelEngine.TextAsset::get_text()")(this);
}

Ref<managed::Array<uint8_t>> TextAsset::get_bytes()
{
    // The engine hands back an untyped array of bytes.
    Ref<System::Array> bytes = ORVEL_ICALL(Ref<System::Array> (*)(TextAsset*), "OrvelEngine.TextAsset::get_bytes()")(this);
    return Ref<managed::Array<uint8_t>>(static_cast<managed::Array<uint8_t>*>(bytes.Detach()), managed::kAdopt);
}

Ref<System::String> TextAsset::ToString_Impl()
{
    return get_text();
}
} // namespace OrvelEngine
