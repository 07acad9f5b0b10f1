#include "Game/Sample/SampleReverbWebcam.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleReverbWebcam, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleReverbWebcam") {}

namespace
{
void LogReverbWebcam(const std::string& text)
{
    Ref<System::String> line = System::String::New(text.c_str());
    Debug::Log(line.Get());
}

// The click's times, in seconds of the clock after the start, and the end of the run's reverb part.
constexpr float kFirstClickSeconds = 1.0f;
constexpr float kSecondClickSeconds = 3.0f;
constexpr float kDoneSeconds = 3.6f;
} // namespace

void SampleReverbWebcam::Start()
{
    m_StartTime = Time::get_realtimeSinceStartup();
    StartWebcam();
}

void SampleReverbWebcam::StartWebcam()
{
    const Ref<managed::Array<WebCamDevice>> devices = WebCamTexture::get_devices();
    std::string names;
    for (int32_t i = 0; i < devices->get_Length(); ++i)
        names += (i > 0 ? ", " : "") + (*devices)[i].get_name()->ToUtf8();
    LogReverbWebcam("SampleWebcam: devices " + (names.empty() ? std::string("none") : names));
    if (devices->get_Length() == 0 || screen.Get() == nullptr)
        return;
    m_Webcam = managed::New<WebCamTexture>((*devices)[0].get_name().Get());
    screen->get_material()->set_mainTexture(m_Webcam.Get());
    m_Webcam->Play();
}

void SampleReverbWebcam::Update()
{
    Ref<SampleReverbWebcam> keep(this);
    StepReverb();
    if (m_Webcam.Get() != nullptr && !m_SizeReported && m_Webcam->get_width() > 16)
    {
        m_SizeReported = true;
        char text[96];
        std::snprintf(text, sizeof text, "SampleWebcam: playing %s at %d x %d", m_Webcam->get_isPlaying() ? "yes" : "no",
                      m_Webcam->get_width(), m_Webcam->get_height());
        LogReverbWebcam(text);
    }
}

void SampleReverbWebcam::StepReverb()
{
    const float seconds = Time::get_realtimeSinceStartup() - m_StartTime;
    if (m_Step == 0 && seconds >= kFirstClickSeconds && click.Get() != nullptr)
    {
        m_Step = 1;
        LogReverbWebcam(std::string("SampleReverb: zone ") + (zone.Get() != nullptr && zone->get_enabled() ? "on" : "off") +
                        ", click");
        click->Play();
    }
    else if (m_Step == 1 && seconds >= kSecondClickSeconds)
    {
        m_Step = 2;
        if (zone.Get() != nullptr)
            zone->set_enabled(false);
        LogReverbWebcam(std::string("SampleReverb: zone ") + (zone.Get() != nullptr && zone->get_enabled() ? "on" : "off") +
                        ", click");
        click->Play();
    }
    // The end waits for the webcam's first frame as well: the camera delivers on a clock of its own, so a loaded
    // machine may see the reverb part through before the picture comes.
    else if (m_Step == 2 && seconds >= kDoneSeconds && (m_Webcam.Get() == nullptr || m_SizeReported))
    {
        m_Step = 3;
        LogReverbWebcam("SampleReverb: done");
    }
}
