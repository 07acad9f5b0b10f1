#pragma once
// Small helpers the table and shop panels share: children found by path (null when missing, never raising),
// a click handler on an object, shown state set only on an object that exists, and the interface sounds,
// skipped when the level has no sound manager.
#include <cstdint>

#include "Game/Fishing/SoundManager.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaEventSink.h"

namespace panelchildren
{
inline managed::Ref<OrvelEngine::GameObject> Child(OrvelEngine::Transform* from, const char* path)
{
    if (!OrvelEngine::Object::op_Implicit(from))
        return nullptr;
    managed::Ref<OrvelEngine::Transform> found = from->Find(System::String::New(path).Borrow());
    if (!OrvelEngine::Object::op_Implicit(found.Get()))
        return nullptr;
    return found->get_gameObject();
}

inline managed::Ref<OrvelEngine::GameObject> Child(OrvelEngine::Component* from, const char* path)
{
    if (!OrvelEngine::Object::op_Implicit(from))
        return nullptr;
    managed::Ref<OrvelEngine::Transform> own = from->get_transform();
    return Child(own.Get(), path);
}

inline managed::Ref<OrvelEngine::GameObject> Child(OrvelEngine::GameObject* from, const char* path)
{
    if (!OrvelEngine::Object::op_Implicit(from))
        return nullptr;
    managed::Ref<OrvelEngine::Transform> own = from->get_transform();
    return Child(own.Get(), path);
}

template <typename T, typename From>
managed::Ref<T> ChildPart(From* from, const char* path)
{
    managed::Ref<OrvelEngine::GameObject> child = Child(from, path);
    return child != nullptr ? child->template GetComponent<T>() : nullptr;
}

inline bool Exists(OrvelEngine::Object* object)
{
    return OrvelEngine::Object::op_Implicit(object);
}

inline void SetShown(OrvelEngine::GameObject* object, bool shown)
{
    if (Exists(object))
        object->SetActive(shown);
}

inline bool IsShown(OrvelEngine::GameObject* object)
{
    return Exists(object) && object->get_activeSelf();
}

// The object's click handler, replacing any earlier one.
template <auto Method, typename Target>
void OnClick(OrvelEngine::GameObject* object, Target* target)
{
    if (!Exists(object))
        return;
    managed::Ref<PexaEventSink> sink = PexaEventSink::For(object);
    sink->onClick = PexaEventSink::Handler::Create<Method>(target);
}

inline void PlayEffect(int32_t soundId, float volumeScale = 1.0f)
{
    if (managed::Ref<SoundManager> sounds = MonoSingleton<SoundManager>::Instance)
        sounds->PlayEffect(soundId, volumeScale);
}

inline void PlayVoice(int32_t soundId)
{
    if (managed::Ref<SoundManager> sounds = MonoSingleton<SoundManager>::Instance)
        sounds->PlayVoice(soundId);
}

inline constexpr int32_t kClickSound = 12;
inline void PlayClick()
{
    PlayEffect(kClickSound, 1.0f);
}
} // namespace panelchildren
