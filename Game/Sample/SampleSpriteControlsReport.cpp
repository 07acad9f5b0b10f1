#include "Game/Sample/SampleSpriteControlsReport.h"

#include <string>
#include <vector>

#include "Game/Sample/SampleSpriteControlsLayout.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"
#include "Toolkits/Skrimkit/UI/skrimUILayoutEntry.h"

using managed::Ref;
using OrvelEngine::Object;
using OrvelEngine::Vector3;
namespace layout = samplespritecontrols;

ORVEL_DEFINE_CLASS(SampleSpriteControlsReport, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleSpriteControlsReport") {}

namespace
{
void ControlsReport(const std::string& line)
{
    Ref<System::String> text = System::String::New("SampleSpriteControlsReport: " + line);
    OrvelEngine::Debug::Log(text.Get());
}

std::string ControlsFixed(float value)
{
    return bcl::Format(ORVEL_STR("{0:F3}"), value)->ToUtf8();
}

bool ControlsLive(Object* object) { return Object::op_Implicit(object); }
} // namespace

void SampleSpriteControlsReport::Ctor()
{
    shownFrame = -1;
}

void SampleSpriteControlsReport::Start()
{
    Ref<SampleSpriteControlsReport> self(this);
    if (ControlsLive(thumb.Get()))
        thumb->OnRelease += managed::Delegate<void()>::Create([self] {
            if (ControlsLive(self->bar.Get()))
                ControlsReport("the progress bar is at " + ControlsFixed(self->bar->get_Value()));
        });
    if (ControlsLive(menu.Get()))
        menu->OnSelectedItemChange += managed::Delegate<void()>::Create([self] {
            ControlsReport("the menu selects entry " + std::to_string(self->menu->get_Index()) + " (" +
                   self->menu->get_SelectedItem()->ToUtf8() + ")");
        });
    FillRows();
}

void SampleSpriteControlsReport::FillRows()
{
    Ref<Skrimkit::skrimUILayoutContainerSizer> column = rows;
    Ref<OrvelEngine::GameObject> first = rowTemplate;
    if (!ControlsLive(column.Get()) || !ControlsLive(first.Get()))
        return;
    // Every clone is taken from the template before it gets its layout.
    std::vector<Ref<OrvelEngine::GameObject>> made = {first};
    for (int32_t i = 1; i < layout::kRowCount; ++i)
    {
        Ref<Object> copy = Object::Instantiate(first.Get());
        made.push_back(managed::Cast<OrvelEngine::GameObject>(copy.Get()));
    }
    for (int32_t i = 0; i < layout::kRowCount; ++i)
    {
        Ref<OrvelEngine::GameObject> row = made[size_t(i)];
        if (row == nullptr)
            continue;
        Ref<System::String> name = System::String::New("Row " + std::to_string(i));
        row->set_name(name.Get());
        Ref<Skrimkit::skrimUILayout> box = row->AddComponent<Skrimkit::skrimUILayout>();
        box->bMin = Vector3(0, -layout::kRowHeight, 0);
        box->bMax = Vector3(layout::kAreaWidth, 0, 0);
        // The rows alternate their two colours.
        const uint8_t* tint = layout::kRowColors[i % 2];
        Ref<Skrimkit::skrimBaseSprite> sprite = row->get_transform()->GetComponentInChildren<Skrimkit::skrimBaseSprite>();
        if (ControlsLive(sprite.Get()))
            sprite->set_color(OrvelEngine::Color(tint[0] / 255.0f, tint[1] / 255.0f, tint[2] / 255.0f, 1.0f));
        Ref<Skrimkit::skrimUILayoutEntry> entry = managed::New<Skrimkit::skrimUILayoutEntry>();
        column->AddLayoutItem(box.Get(), entry.Get());
    }
    if (ControlsLive(area.Get()))
        ControlsReport("the area holds " + std::to_string(layout::kRowCount) + " rows, " + ControlsFixed(area->get_ContentLength()) +
               " long in a window of " + ControlsFixed(area->get_VisibleAreaLength()));
}

void SampleSpriteControlsReport::MenuSelection(Skrimkit::skrimUIDropDownMenu* selected)
{
    ControlsReport("the menu's message names entry " + std::to_string(selected->get_Index()));
}

void SampleSpriteControlsReport::Update()
{
    if (ControlsLive(area.Get()))
    {
        const bool swiping = area->isSwipeInProgress;
        if (wasSwiping && !swiping)
            ControlsReport("the area comes to rest at " + ControlsFixed(area->percent));
        wasSwiping = swiping;
    }
    if (ControlsLive(input.Get()) && input->get_IsFocus() != inputFocused)
    {
        inputFocused = input->get_IsFocus();
        if (inputFocused)
            ControlsReport("the input has the focus");
        else
            ControlsReport("the input holds \"" + input->get_Text()->ToUtf8() + "\" and loses the focus");
    }
    const int32_t frame = OrvelEngine::Time::get_frameCount();
    if (frame == layout::kPauseFrame)
    {
        OrvelEngine::Time::set_timeScale(0.0f);
        ControlsReport("the game's clock stops");
    }
    if (frame == layout::kResumeFrame)
    {
        OrvelEngine::Time::set_timeScale(1.0f);
        ControlsReport("the game's clock runs again");
    }
    const bool paused = frame >= layout::kPauseFrame && frame < layout::kResumeFrame;
    if (paused && ControlsLive(animator.Get()) && animator->get_CurrentFrame() != shownFrame)
    {
        shownFrame = animator->get_CurrentFrame();
        ControlsReport("the UI animator shows frame " + std::to_string(shownFrame) + " at " + ControlsFixed(animator->get_ClipTimeSeconds()) +
               " s while the time scale is " + ControlsFixed(OrvelEngine::Time::get_timeScale()));
    }
}
