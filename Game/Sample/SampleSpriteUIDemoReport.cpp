#include "Game/Sample/SampleSpriteUIDemoReport.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"
#include "Toolkits/Skrimkit/UI/skrimUIProgressBar.h"
#include "Toolkits/Skrimkit/UI/skrimUIScrollableArea.h"
#include "Toolkits/Skrimkit/UI/skrimUIUnscaledTime.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleSpriteUIDemoReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleSpriteUIDemoReport") {}

void SampleSpriteUIDemoReport::Report(const std::string& line)
{
    char at[32];
    std::snprintf(at, sizeof at, " at %.2f s", static_cast<double>(Time::get_time()));
    Ref<System::String> message = System::String::New("SampleSpriteUIDemoReport: " + line + at);
    Debug::Log(message.Get());
}

void SampleSpriteUIDemoReport::ReportCycler()
{
    Ref<Skrimkit::skrimUIDemoLayoutCycler> cycler = m_Cycler;
    if (!Object::op_Implicit(cycler.Get()) || !cycler->ready || cycler->presetIndex == m_ReportedPreset)
        return;
    m_ReportedPreset = cycler->presetIndex;
    Vector3 low = cycler->layout->GetMinBounds(), high = cycler->layout->GetMaxBounds();
    char text[128];
    std::snprintf(text, sizeof text, "the layout is at preset %d: (%.2f, %.2f) to (%.2f, %.2f)", cycler->presetIndex,
                  static_cast<double>(low.x), static_cast<double>(low.y), static_cast<double>(high.x),
                  static_cast<double>(high.y));
    Report(text);
}

void SampleSpriteUIDemoReport::ReportBar()
{
    Ref<Skrimkit::skrimUIDemoController> controller = m_Controller;
    if (!Object::op_Implicit(controller.Get()))
        return;
    const bool second = Object::op_Implicit(controller->currentWindow.Get()) &&
                        Object::op_Equality(controller->currentWindow.Get(), controller->secondWindow.Get());
    if (second && !m_SecondCurrent)
    {
        m_SecondSince = 0.0f;
        m_HalfReported = m_FullReported = false;
        Report("the second window is current");
    }
    m_SecondCurrent = second;
    if (!second)
        return;
    m_SecondSince += Skrimkit::skrimUIUnscaledTime::get_deltaTime();
    const float value = controller->progressBar->get_Value();
    char text[96];
    if (!m_HalfReported && m_SecondSince >= 1.0f)
    {
        m_HalfReported = true;
        std::snprintf(text, sizeof text, "the bar reads %.2f after %.2f s of UI time", static_cast<double>(value),
                      static_cast<double>(m_SecondSince));
        Report(text);
    }
    if (!m_FullReported && value >= 1.0f)
    {
        m_FullReported = true;
        std::snprintf(text, sizeof text, "the bar is full after %.2f s of UI time", static_cast<double>(m_SecondSince));
        Report(text);
    }
}

void SampleSpriteUIDemoReport::ReportLists()
{
    if (Object::op_Implicit(m_Virtual.Get()) && Object::op_Implicit(m_Virtual->countLabel.Get()))
    {
        Ref<System::String> count = m_Virtual->countLabel->get_text();
        if (count != nullptr && (m_CountText == nullptr || !System::String::Equals(count.Get(), m_CountText.Get())))
        {
            m_CountText = count;
            Report("the count label reads '" + count->ToUtf8() + "'");
        }
    }
    if (!m_ListReported && Object::op_Implicit(m_Fill.Get()) && Object::op_Implicit(m_Fill->horizontalArea.Get()))
    {
        m_ListReported = true;
        Ref<Transform> content = m_Fill->horizontalArea->contentContainer->get_transform();
        int32_t items = 0;
        for (int32_t i = 0; i < content->get_childCount(); ++i)
            if (content->GetChild(i)->get_gameObject()->get_activeSelf() &&
                content->GetChild(i).Get() != m_Fill->endMarker->get_transform().Get())
                ++items;
        char text[160];
        std::snprintf(text, sizeof text, "the horizontal list holds %d items, its end marker at %.2f", items,
                      static_cast<double>(m_Fill->endMarker->get_transform()->get_localPosition().x));
        Report(text);
        // The vertical list's container keeps its end bar below every row it adds.
        Ref<Transform> column = m_Fill->verticalArea->contentContainer->get_transform();
        if (Object::op_Implicit(m_DownEnd.Get()))
        {
            int32_t rows = 0;
            float lowest = 0.0f;
            for (int32_t i = 0; i < column->get_childCount(); ++i)
            {
                Ref<Transform> row = column->GetChild(i);
                if (row.Get() == m_DownEnd.Get())
                    continue;
                const float y = row->get_position().y;
                lowest = rows++ == 0 ? y : std::min(lowest, y);
            }
            std::snprintf(text, sizeof text, "the vertical list holds %d rows above its end bar: the lowest at %.2f, the bar at %.2f",
                          rows, static_cast<double>(lowest), static_cast<double>(m_DownEnd->get_position().y));
            Report(text);
        }
    }
}

void SampleSpriteUIDemoReport::Update()
{
    ReportCycler();
    ReportBar();
    ReportLists();
}
