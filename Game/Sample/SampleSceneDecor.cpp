#include "Game/Sample/SampleSceneDecor.h"

#include <string>

#include "Game/Fishing/SoundManager.h"
#include "Game/Shell/ScreenShaker.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

using managed::Ref;
using OrvelEngine::Object;

ORVEL_DEFINE_CLASS(SampleSceneDecor, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleSceneDecor") {}

namespace
{
std::string SampleDecorName(OrvelEngine::AudioSource* source)
{
    Ref<OrvelEngine::AudioSource> held(source);
    if (!Object::op_Implicit(held.Get()))
        return "missing";
    return held->get_gameObject()->get_name()->ToUtf8();
}

void SampleDecorLog(const std::string& text)
{
    Ref<System::String> line = System::String::New("SampleSceneDecor: " + text);
    OrvelEngine::Debug::Log(line.Get());
}
} // namespace

void SampleSceneDecor::Start()
{
    Ref<SoundManager> sounds = SoundManager::Instance;
    if (!Object::op_Implicit(sounds.Get()))
    {
        Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>(System::String::New("SampleSounds"));
        sounds = holder->AddComponent<SoundManager>();
    }
    SampleDecorLog("sound channels " + SampleDecorName(sounds->EffectSource.Get()) + ", " +
                   SampleDecorName(sounds->VoiceSource.Get()) + ", " + SampleDecorName(sounds->HitSource.Get()) + ", " +
                   SampleDecorName(sounds->FireSource.Get()) + " under " +
                   sounds->get_gameObject()->get_name()->ToUtf8());
    Ref<ScreenShaker> shaker = ScreenShaker::get_Instance();
    if (!Object::op_Implicit(shaker.Get()))
    {
        SampleDecorLog("no screen shaker");
        return;
    }
    shaker->set_Shaking(true);
    m_ShakeSeen = true;
    SampleDecorLog("the screen shaker starts " + std::to_string(shaker->joltsLeft) + " jolts");
}

void SampleSceneDecor::Update()
{
    Ref<ScreenShaker> shaker = ScreenShaker::get_Instance();
    if (!m_ShakeSeen || m_Reported || !Object::op_Implicit(shaker.Get()) || shaker->get_Shaking())
        return;
    m_Reported = true;
    const OrvelEngine::Vector3 place = shaker->get_transform()->get_position();
    const OrvelEngine::Vector3 origin = shaker->origin;
    SampleDecorLog(std::string("the screen shaker is back ") + (place == origin ? "at its origin" : "off its origin"));
}
