#include "Game/Sample/SampleBakedLightingReport.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleBakedLightingReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleBakedLightingReport") {}

namespace
{
void LogReport(const std::string& line) { Debug::Log(System::String::New("SampleBakedLightingReport: " + line).Borrow()); }
} // namespace

void SampleBakedLightingReport::Update()
{
    if (!m_AnnexAsked)
    {
        m_AnnexAsked = true;
        if (Ref<Renderer> renderer = managed::Cast<Renderer>(get_renderer()))
        {
            const Vector3 c = renderer->get_bounds().get_center();
            char text[160];
            std::snprintf(text, sizeof text, "%s stands outside the light probes at (%.2f, %.2f, %.2f), lit through their outer cells",
                          get_gameObject()->get_name()->ToUtf8().c_str(), double(c.x), double(c.y), double(c.z));
            LogReport(text);
        }
        if (m_AnnexLevel != nullptr)
            Application::LoadLevelAsync(m_AnnexLevel.Get(), -1, true, true);
        return;
    }
    if (m_AnnexSeen || m_AnnexTile == nullptr || GameObject::Find(m_AnnexTile.Get()) == nullptr)
        return;
    m_AnnexSeen = true;
    LogReport(m_AnnexLevel->ToUtf8() + " loaded on top at frame " + std::to_string(Time::get_frameCount()) + ": " +
              m_AnnexTile->ToUtf8() + " brings a lightmap of its own");
    // Its shader has no pre-pass: the pre-pass camera draws it forward, after drawing its depth with the camera's
    // depth shader so that the sun's shadows collected on screen reach it.
    LogReport(m_AnnexTile->ToUtf8() + " is drawn forward and receives the sun's shadow through the pre-pass depth");
}
