#include "Game/Sample/SampleImagesReport.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/UI/UiGraphicRaycaster.h"
#include "ScriptAPI/UI/UiPointerEventData.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleImagesReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleImagesReport") {}

namespace
{
void ImagesLog(const std::string& text)
{
    Ref<System::String> line = System::String::New(("SampleImagesReport: " + text).c_str());
    Debug::Log(line.Get());
}
} // namespace

void SampleImagesReport::Update()
{
    if (m_Reported || Time::get_frameCount() < m_ReportFrame)
        return;
    m_Reported = true;
    ReportAt(m_FirstPoint);
    ReportAt(m_SecondPoint);
    ReportAt(m_ThirdPoint);
}

void SampleImagesReport::ReportAt(Vector2 fromCentre)
{
    Ref<SampleImagesReport> keep(this);
    Ref<UI::UiGraphicRaycaster> raycaster = GetComponent<UI::UiGraphicRaycaster>();
    if (raycaster == nullptr)
    {
        ImagesLog("the images canvas has no graphic raycaster");
        return;
    }
    const Vector2 screen(std::floor(float(Screen::get_width()) / 2.0f) + fromCentre.x,
                         std::floor(float(Screen::get_height()) / 2.0f) + fromCentre.y);
    Ref<UI::UiPointerEventData> pointer = managed::New<UI::UiPointerEventData>(nullptr);
    pointer->set_position(screen);
    Ref<UI::UiRaycasterBase::ResultList> results = managed::New<UI::UiRaycasterBase::ResultList>();
    raycaster->Raycast(pointer.Get(), results.Get());
    char place[64];
    std::snprintf(place, sizeof place, "at (%.0f, %.0f) ", double(screen.x), double(screen.y));
    if (results->get_Count() == 0)
    {
        ImagesLog(std::string(place) + "no image");
        return;
    }
    Ref<GameObject> top = results->get_Item(0).get_hitObject();
    ImagesLog(std::string(place) + "the topmost image is " + top->get_name()->ToUtf8() + " of " +
              std::to_string(results->get_Count()));
}
