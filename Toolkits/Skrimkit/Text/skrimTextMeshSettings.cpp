#include "Toolkits/Skrimkit/Text/skrimTextMeshSettings.h"

#include "ScriptAPI/Debug.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Color;
using OrvelEngine::Vector3;
using System::String;

ORVEL_DEFINE_CLASS(skrimTextMeshSettings, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimTextMeshSettings")
{
    c.Serializable();
}

void skrimTextMeshSettings::Ctor()
{
    content = ""_s;
    topColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    bottomColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    anchorPoint = 6;
    textScale = Vector3(1.0f, 1.0f, 1.0f);
    capacity = 16;
}

int32_t skrimTextMeshSettings::ClampCapacity(int32_t value)
{
    if (value >= 0 && value <= kMaxCapacity)
        return value;
    Ref<String> number = String::New(std::to_string(value));
    Ref<String> text = String::Concat("Text mesh capacity "_s, number.Get(), " is outside 0 to 16383; clamped"_s);
    OrvelEngine::Debug::LogError(text.Get());
    return value < 0 ? 0 : kMaxCapacity;
}
} // namespace Skrimkit
