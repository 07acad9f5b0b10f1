// Interface sounds through one audio listener, the sound volume setting, requests and the copy buffer opened for
// game code, and the older forwarding helpers.
#include "Platform/Managed/Exception.h"
#include "ScriptAPI/Audio/AudioClip.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/TextEditState.h"
#include "ScriptAPI/WWW.h"
#include "ScriptAPI/WWWPostForm.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaAtlasSprite.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/Text/PexaText.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

namespace
{
constexpr float kPexaSoundAudibleVolume = 0.01f;

bool PexaSoundLive(Object* object)
{
    return Object::op_Implicit(object);
}

// Logs what a request layer raised; the caller returns null.
void PexaSoundLogRequestFailure(const managed::ManagedException& failure)
{
    System::Exception* exception = failure.Object();
    Ref<String> message = exception != nullptr ? exception->get_Message() : String::New("request failed");
    Debug::LogError(message.Get());
}
} // namespace

float PexaTools::get_uiSoundVolume()
{
    if (!soundVolumeLoaded)
    {
        soundVolumeLoaded = true;
        Ref<String> key = String::New(kSoundVolumeKey);
        soundVolume = PlayerPrefs::GetFloat(key.Get(), 1.0f);
    }
    return soundVolume;
}

void PexaTools::set_uiSoundVolume(float value)
{
    if (get_uiSoundVolume() == value)
        return;
    soundVolume = value;
    Ref<String> key = String::New(kSoundVolumeKey);
    PlayerPrefs::SetFloat(key.Get(), value);
}

Ref<AudioSource> PexaTools::PlaySound(AudioClip* clip, float volume, float pitch)
{
    const float v = get_uiSoundVolume() * volume;
    if (!PexaSoundLive(clip) || !(v > kPexaSoundAudibleVolume))
        return nullptr;
    if (!PexaSoundLive(listener.Get()) || !GetActive(listener.Get()))
    {
        listener = OrvelEngine::Object::FindObjectOfType<AudioListener>();
        if (!PexaSoundLive(listener.Get()))
        {
            Ref<Camera> camera = Camera::get_main();
            if (!PexaSoundLive(camera.Get()))
                camera = OrvelEngine::Object::FindObjectOfType<Camera>();
            if (PexaSoundLive(camera.Get()))
            {
                Ref<GameObject> holder = camera->get_gameObject();
                listener = holder->AddComponent<AudioListener>();
            }
        }
    }
    Ref<AudioListener> heard = listener;
    if (!PexaSoundLive(heard.Get()) || !heard->get_enabled())
        return nullptr;
    Ref<GameObject> holder = heard->get_gameObject();
    if (!holder->get_activeInHierarchy())
        return nullptr;
    Ref<AudioSource> source = holder->GetComponent<AudioSource>();
    if (!PexaSoundLive(source.Get()))
        source = holder->AddComponent<AudioSource>();
    source->set_pitch(pitch);
    source->PlayOneShot(clip, v);
    return source;
}

Ref<WWW> PexaTools::OpenURL(String* url)
{
    try
    {
        return managed::New<WWW>(url);
    }
    catch (const managed::ManagedException& failure)
    {
        PexaSoundLogRequestFailure(failure);
    }
    return nullptr;
}

Ref<WWW> PexaTools::OpenURL(String* url, WWWPostForm* form)
{
    if (form == nullptr)
        return OpenURL(url);
    try
    {
        return managed::New<WWW>(url, form);
    }
    catch (const managed::ManagedException& failure)
    {
        PexaSoundLogRequestFailure(failure);
    }
    return nullptr;
}

Ref<String> PexaTools::get_copyBuffer()
{
    Ref<TextEditState> editor = managed::New<TextEditState>();
    editor->Paste();
    return editor->content->get_text();
}

void PexaTools::set_copyBuffer(String* value)
{
    Ref<TextEditState> editor = managed::New<TextEditState>();
    Ref<String> text = value != nullptr ? Ref<String>(value) : String::New("");
    editor->content = managed::New<GUIContent>(text.Get());
    editor->OnFocus();
    editor->Copy();
}

Ref<String> PexaTools::EncodeColor(Color c)
{
    return PexaText::EncodeColor(c);
}

Color PexaTools::ParseColor(String* text, int32_t offset)
{
    return PexaText::ParseColor(text, offset);
}

Ref<String> PexaTools::StripSymbols(String* text)
{
    return PexaText::StripSymbols(text);
}

Ref<PexaSprite> PexaTools::CreateSpriteChild(GameObject* go, PexaAtlas* atlas, String* spriteName)
{
    Ref<PexaAtlasSprite> found = PexaSoundLive(atlas) && spriteName != nullptr ? atlas->GetSprite(spriteName) : nullptr;
    Ref<PexaSprite> sprite = AddWidget<PexaSprite>(go);
    sprite->set_kind(found != nullptr && found->get_hasBorder() ? PexaSpriteKind::NineSlice : PexaSpriteKind::Plain);
    sprite->set_atlas(atlas);
    sprite->set_spriteName(spriteName);
    return sprite;
}
