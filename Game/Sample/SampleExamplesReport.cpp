#include "Game/Sample/SampleExamplesReport.h"

#include <cmath>
#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/QualitySettings.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;

namespace sampleexamplesreport
{
std::string BaseName(PexaExampleItemInstance* item)
{
    Ref<PexaExampleItemDefinition> definition = item != nullptr ? item->get_definition() : nullptr;
    return definition != nullptr && definition->name != nullptr ? definition->name->ToUtf8() : std::string("nothing");
}
} // namespace sampleexamplesreport

using sampleexamplesreport::BaseName;

ORVEL_DEFINE_CLASS(SampleExamplesReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleExamplesReport") {}

void SampleExamplesReport::Report(const std::string& line)
{
    char at[32];
    std::snprintf(at, sizeof at, " (frame %d)", static_cast<int>(Time::get_frameCount()));
    Ref<System::String> message = System::String::New("SampleExamplesReport: " + line + at);
    Debug::Log(message.Get());
}

void SampleExamplesReport::Update()
{
    ++m_Frames;
    if (!m_Equipped && Object::op_Implicit(m_Equipment.Get()) && m_Equipment->get_equippedItems() != nullptr)
    {
        m_Equipped = true;
        Ref<PexaExampleEquipment::Items> items = m_Equipment->get_equippedItems();
        for (int32_t i = 0; i < items->get_Length(); ++i)
        {
            Ref<PexaExampleItemInstance> item = (*items)[i];
            if (item == nullptr)
                continue;
            Ref<System::String> kind = PexaExampleSlotName(static_cast<PexaExampleSlotKind>(i + 1));
            Ref<System::String> name = item->get_name();
            Report("equipped the " + BaseName(item.Get()) + " on " + kind->ToUtf8() + " as \"" + name->ToUtf8() + "\"");
        }
    }
    if (m_Frames == kShaderFrame && Object::op_Implicit(m_Shader.Get()))
        Report("shader level " + std::to_string(m_Shader->get_currentLevel()) + " at quality " +
               std::to_string(QualitySettings::GetQualityLevel()));
    if (m_Frames == 3 && Object::op_Implicit(m_Idle.Get()) && m_Idle->get_breakClips()->get_Count() > 0)
    {
        Ref<AnimationClip> first = m_Idle->get_breakClips()->get_Item(m_Idle->get_lastIndex());
        Report("the idle figure has " + std::to_string(m_Idle->get_breakClips()->get_Count()) + " breaks, the first \"" +
               first->get_name()->ToUtf8() + "\"");
    }
    if (m_Frames == kSpinnerFrames + 1 && Object::op_Implicit(m_Spinner.Get()))
    {
        const Quaternion q = m_Spinner->get_rotation();
        const double angle = 2.0 * std::acos(std::fmin(1.0, std::fabs(static_cast<double>(q.w)))) * 57.29577951308232;
        char text[96];
        std::snprintf(text, sizeof text, "the spinner turned %.2f degrees in %d frames", angle, kSpinnerFrames);
        Report(text);
    }
    if (Object::op_Implicit(m_Chat.Get()) && m_Chat->paragraphs != nullptr && m_Chat->paragraphs->size != m_ChatLines)
    {
        const int32_t lines = m_Chat->paragraphs->size;
        if (m_ChatLines != 0 && lines > m_ChatLines)
        {
            Ref<PexaTextLog::Paragraph> last = (*m_Chat->paragraphs->buffer)[lines - 1];
            Report("chat line " + std::to_string(lines) + " \"" + (last->text != nullptr ? last->text->ToUtf8() : "") + "\"");
        }
        m_ChatLines = lines;
    }
    if (!m_Typed && m_Frames > 1 && !Object::op_Implicit(m_Typewriter.Get()))
    {
        m_Typed = true;
        Report("the typewriter is done after " + std::to_string(m_Frames) + " frames");
    }
}

ORVEL_DEFINE_CLASS(SampleExamplesSlotProbe, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleExamplesSlotProbe") {}

void SampleExamplesSlotProbe::OnPress(bool down)
{
    if (down)
        m_CarriedAtPress = PexaExampleItemSlot::carriedItem;
}

void SampleExamplesSlotProbe::OnClick()
{
    Ref<PexaExampleItemInstance> before = m_CarriedAtPress, after = PexaExampleItemSlot::carriedItem;
    Ref<PexaExampleItemInstance> shown =
        Object::op_Implicit(m_Slot.Get()) ? m_Slot->get_observedItem() : Ref<PexaExampleItemInstance>();
    Ref<PexaExampleStorageSlot> stored = managed::As<PexaExampleStorageSlot>(m_Slot.Get());
    const std::string slot = stored != nullptr ? "storage slot " + std::to_string(stored->slot) : get_gameObject()->get_name()->ToUtf8();
    std::string what;
    if (before == nullptr && after != nullptr)
        what = "picked up the " + BaseName(after.Get()) + ", carrying it";
    else if (before != nullptr && before == after)
        what = "refused the " + BaseName(after.Get()) + ", still carrying it";
    else if (before != nullptr && after == nullptr)
        what = "holds the " + BaseName(shown.Get()) + " now";
    else if (before != nullptr)
        what = "swapped: holds the " + BaseName(shown.Get()) + ", carrying the " + BaseName(after.Get());
    else
        what = "empty, nothing carried";
    SampleExamplesReport::Report(slot + " " + what);
}
