#include "Game/Sample/SampleListsReport.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/UI/UiEventHandlers.h"
#include "ScriptAPI/UI/UiEventSystem.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleListsReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleListsReport")
{
    c.Implements(UI::IUiPointerDownHandler::Class());
}

namespace
{
// Frames between two position lines while the list moves.
constexpr int32_t kListsPositionEvery = 10;

void ListsLog(const std::string& text)
{
    Ref<System::String> line = System::String::New(("SampleListsReport: " + text).c_str());
    Debug::Log(line.Get());
}

std::string ListsObjectName(GameObject* object)
{
    return object != nullptr ? object->get_name()->ToUtf8() : std::string("nothing");
}

std::string ListsFrameText()
{
    return " frame " + std::to_string(Time::get_frameCount());
}
} // namespace

void SampleListsReport::Start()
{
    Ref<SampleListsReport> keep(this);
    FillRows();
    Ref<UI::UiImage> hitImage = m_HitImage;
    if (OrvelEngine::Object::op_Implicit(hitImage.Get()))
        hitImage->set_HitAlphaThreshold(m_HitThreshold);
    using Flip = Events::EngineAction<bool>;
    Ref<Flip> flips[] = {Flip::Create<&SampleListsReport::ToggledFirst>(this),
                         Flip::Create<&SampleListsReport::ToggledSecond>(this),
                         Flip::Create<&SampleListsReport::ToggledThird>(this)};
    Ref<managed::Array<UI::UiToggle>> toggles = m_Toggles;
    for (int32_t i = 0; toggles != nullptr && i < toggles->get_Length() && i < 3; ++i)
    {
        Ref<UI::UiToggle> toggle = (*toggles)[i];
        if (OrvelEngine::Object::op_Implicit(toggle.Get()))
            toggle->get_valueChanged()->AddListener(flips[i].Get());
    }
    Ref<UI::UiSlider> slider = m_Slider;
    if (OrvelEngine::Object::op_Implicit(slider.Get()))
    {
        Ref<Events::EngineAction<float>> moved = Events::EngineAction<float>::Create<&SampleListsReport::SliderMoved>(this);
        slider->get_valueChanged()->AddListener(moved.Get());
    }
    Ref<UI::UiScrollRect> view = m_ScrollView;
    if (OrvelEngine::Object::op_Implicit(view.Get()))
    {
        Ref<Events::EngineAction<Vector2>> moved = Events::EngineAction<Vector2>::Create<&SampleListsReport::ListMoved>(this);
        view->get_positionChanged()->AddListener(moved.Get());
    }
    m_LastMoveFrame = -1;
}

void SampleListsReport::FillRows()
{
    Ref<UI::UiScrollRect> view = m_ScrollView;
    if (!OrvelEngine::Object::op_Implicit(view.Get()))
        return;
    Ref<RectTransform> content = view->get_contentRect();
    if (!OrvelEngine::Object::op_Implicit(content.Get()) || content->get_childCount() == 0)
    {
        ListsLog("the list has no row to copy");
        return;
    }
    Ref<Transform> first = content->GetChild(0);
    Ref<GameObject> template_ = first->get_gameObject();
    for (int32_t i = 0; i < m_RowCount; ++i)
    {
        Ref<GameObject> row = template_;
        if (i > 0)
        {
            row = managed::Cast<GameObject>(OrvelEngine::Object::Instantiate(template_.Get()));
            Ref<Transform> placed = row->get_transform();
            placed->SetParent(content.Get(), false);
        }
        const std::string name = "Row " + std::to_string(i + 1);
        Ref<System::String> text = System::String::New(name.c_str());
        row->set_name(text.Get());
        Ref<UI::UiImage> image = row->GetComponent<UI::UiImage>();
        const float t = m_RowCount > 1 ? float(i) / float(m_RowCount - 1) : 0.0f;
        if (OrvelEngine::Object::op_Implicit(image.Get()))
            image->set_Color(Color::Lerp(m_FirstRowColour, m_LastRowColour, t));
    }
    ListsLog("list filled with " + std::to_string(content->get_childCount()) + " rows");
}

void SampleListsReport::Update()
{
    Ref<SampleListsReport> keep(this);
    Ref<UI::UiEventSystem> events = UI::UiEventSystem::get_Current();
    if (events != nullptr)
    {
        Ref<GameObject> selected = events->get_currentSelected();
        if (selected.Get() != m_Selected.Get())
        {
            m_Selected = selected;
            ListsLog("selected " + ListsObjectName(selected.Get()) + ListsFrameText());
        }
    }
    // The view reports in its LateUpdate: a frame without a report since the last one has passed.
    if (m_Moving && m_LastMoveFrame < Time::get_frameCount() - 1)
    {
        m_Moving = false;
        char line[96];
        std::snprintf(line, sizeof line, "list settled at %.3f", double(m_LastPosition));
        ListsLog(line + ListsFrameText());
    }
}

void SampleListsReport::ReportToggle(int32_t index, bool on)
{
    Ref<managed::Array<UI::UiToggle>> toggles = m_Toggles;
    Ref<UI::UiToggle> toggle = toggles != nullptr && index < toggles->get_Length() ? (*toggles)[index] : nullptr;
    Ref<GameObject> owner = OrvelEngine::Object::op_Implicit(toggle.Get()) ? toggle->get_gameObject() : nullptr;
    ListsLog(ListsObjectName(owner.Get()) + (on ? " on" : " off") + ListsFrameText());
}

void SampleListsReport::ToggledFirst(bool on)
{
    ReportToggle(0, on);
}

void SampleListsReport::ToggledSecond(bool on)
{
    ReportToggle(1, on);
}

void SampleListsReport::ToggledThird(bool on)
{
    ReportToggle(2, on);
}

void SampleListsReport::SliderMoved(float value)
{
    Ref<SampleListsReport> keep(this);
    char line[64];
    std::snprintf(line, sizeof line, "slider value %.0f", double(value));
    ListsLog(line + ListsFrameText());
    Ref<UI::UiSlider> slider = m_Slider;
    Ref<UI::UiScrollbar> bar = m_Scrollbar;
    if (OrvelEngine::Object::op_Implicit(bar.Get()))
        bar->set_value(1.0f - slider->get_fraction());
}

void SampleListsReport::ListMoved(Vector2 position)
{
    const int32_t frame = Time::get_frameCount();
    m_LastPosition = position.y;
    if (!m_Moving || frame % kListsPositionEvery == 0)
    {
        char line[96];
        std::snprintf(line, sizeof line, "list position %.3f", double(position.y));
        ListsLog(line + ListsFrameText());
    }
    m_Moving = true;
    m_LastMoveFrame = frame;
}

void SampleListsReport::HandlePointerDown(UI::UiPointerEventData* eventData)
{
    Ref<UI::UiImage> hitImage = m_HitImage;
    if (!OrvelEngine::Object::op_Implicit(hitImage.Get()))
        return;
    Ref<GameObject> pressed = managed::NullCheck(eventData)->get_pointerCurrentRaycast().get_hitObject();
    Ref<GameObject> own = hitImage->get_gameObject();
    if (pressed.Get() != own.Get())
        return;
    Ref<RectTransform> rect = hitImage->get_RectTransform();
    Vector2 local(0.0f, 0.0f);
    RectTransformUtility::ScreenPointToLocalPoint(rect.Get(), eventData->get_position(), nullptr, local);
    ListsLog(std::string("hit image takes the press on its ") + (local.x < 0.0f ? "left" : "right") + " half" + ListsFrameText());
}
