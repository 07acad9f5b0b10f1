#pragma once
// The demo level's reverb zone and webcam: the click plays inside the zone one second after the start (by the
// clock, as the sound runs), the zone is switched off and the click plays again at three seconds; at its start
// the script lists the device's cameras and shows the first one's image on the "Webcam" quad, logging its
// size once a frame has come.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/WebCamTexture.h"

class SampleReverbWebcam : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleReverbWebcam)
public:
    ORVEL_DECLARE_FIELD(zone, managed::Ref<OrvelEngine::Behaviour>);
    ORVEL_DECLARE_FIELD(click, managed::Ref<OrvelEngine::AudioSource>);
    ORVEL_DECLARE_FIELD(screen, managed::Ref<OrvelEngine::Renderer>);
    ORVEL_DECLARE_FIELD_WITH(m_Webcam, (.Private()), managed::Ref<OrvelEngine::WebCamTexture>);
    ORVEL_DECLARE_FIELD_WITH(m_Step, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_StartTime, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_SizeReported, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

private:
    void StartWebcam();
    void StepReverb();
};
