#include "Game/Sample/SampleFontReport.h"

#include <cstdio>
#include <string>

#include "Game/Sample/SampleTextWidth.h"
#include "ScriptAPI/Debug.h"

ORVEL_DEFINE_CLASS(SampleFontReport, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleFontReport") {}

void SampleFontReport::Start()
{
    managed::Ref<OrvelEngine::Font> shown = font;
    if (!OrvelEngine::Object::op_Implicit(shown.Get()))
    {
        OrvelEngine::Debug::LogError(ORVEL_STR("SampleFontReport has no font"));
        return;
    }
    std::string names;
    managed::Ref<managed::Array<System::String>> fontNames = shown->get_fontNames();
    if (fontNames != nullptr)
        for (int32_t i = 0; i < fontNames->get_Length(); ++i)
        {
            managed::Ref<System::String> name = (*fontNames)[i];
            names += (i == 0 ? "" : ", ") + (name != nullptr ? name->ToUtf8() : std::string());
        }
    const float width = SamplePreferredTextWidth(shown.Get(), ORVEL_STR("Orvel"));
    char line[200];
    snprintf(line, sizeof(line), "SampleFontReport: \"Orvel\" is %.1f pixels wide in %s (names: %s)",
             static_cast<double>(width), shown->get_name()->ToUtf8().c_str(), names.c_str());
    OrvelEngine::Debug::Log(System::String::New(line).Get());
}
