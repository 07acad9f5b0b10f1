#include "ScriptAPI/GUILayout.h"

#include "ScriptAPI/Time.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(GUILayout, System::Object, "OrvelEngine.dll", "OrvelEngine", "GUILayout") {}

void GUILayout::Label(System::String* text)
{
    const int32_t frame = Time::get_frameCount();
    if (recordedLabels == nullptr)
        recordedLabels = managed::New<Labels>();
    managed::Ref<Labels> labels = recordedLabels;
    if (frame != labelsFrame)
    {
        labels->Clear();
        labelsFrame = frame;
    }
    labels->Add(text == nullptr ? System::String::Empty() : text);
}

managed::Ref<GUILayout::Labels> GUILayout::get_frameLabels()
{
    if (recordedLabels == nullptr)
        recordedLabels = managed::New<Labels>();
    return recordedLabels;
}
} // namespace OrvelEngine
