#pragma once
// Small helpers the table controller's files share to reach and change its HUD. A HUD object the prefab lacks is
// reported once when the HUD is bound and left out; later changes to it do nothing.
#include <cstdint>
#include <string>
#include "Game/Data/GameUtil.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/UILabel.h"

namespace FishingHud
{
inline managed::Ref<System::String> Number(int64_t value)
{
    return System::String::New(std::to_string(value));
}

// Text pieces joined in order.
inline managed::Ref<System::String> Join(std::initializer_list<System::String*> parts)
{
    managed::Ref<System::String> text = System::String::New("");
    for (System::String* part : parts)
        text = System::String::Concat(text.Get(), part);
    return text;
}

inline void ShowText(UILabel* label, System::String* text)
{
    if (OrvelEngine::Object::op_Implicit(label))
        label->set_text(text);
}

inline void ShowNumber(UILabel* label, int64_t value)
{
    ShowText(label, Number(value).Borrow());
}

inline void SetShown(OrvelEngine::GameObject* target, bool shown)
{
    if (OrvelEngine::Object::op_Implicit(target))
        target->SetActive(shown);
}

inline void SetShown(OrvelEngine::Component* target, bool shown)
{
    if (OrvelEngine::Object::op_Implicit(target))
        target->get_gameObject()->SetActive(shown);
}

inline bool IsShown(OrvelEngine::GameObject* target)
{
    return OrvelEngine::Object::op_Implicit(target) && target->get_activeSelf();
}

// The HUD object at a '/'-separated path under `from`; a missing one is logged and gives null.
managed::Ref<OrvelEngine::GameObject> Child(OrvelEngine::Transform* from, const char* path);

template <typename T>
managed::Ref<T> ChildComponent(OrvelEngine::Transform* from, const char* path)
{
    managed::Ref<OrvelEngine::GameObject> child = Child(from, path);
    if (child == nullptr)
        return nullptr;
    return child->template GetComponent<T>();
}
} // namespace FishingHud

#include "Game/Fishing/SoundManager.h"

namespace FishingHud
{
inline constexpr int32_t kClickSound = 12;

// The click of the HUD's buttons; silent in a scene without a sound manager.
// The unsigned byte an object's name carries after a prefix of the given length; -1 when it carries none.
inline int32_t NumberAfterPrefix(OrvelEngine::GameObject* holder, size_t prefixLength)
{
    if (!OrvelEngine::Object::op_Implicit(holder))
        return -1;
    const std::string name = holder->get_name()->ToUtf8();
    if (name.size() <= prefixLength || name.size() > prefixLength + 3)
        return -1;
    int32_t value = 0;
    for (size_t i = prefixLength; i < name.size(); ++i)
    {
        if (name[i] < '0' || name[i] > '9')
            return -1;
        value = value * 10 + (name[i] - '0');
    }
    return value <= 255 ? value : -1;
}

inline void LogIgnored(const char* what)
{
    OrvelEngine::Debug::LogError(System::String::New(what).Borrow());
}

inline void PlayClick()
{
    if (managed::Ref<SoundManager> sounds = MonoSingleton<SoundManager>::Instance)
        sounds->PlayEffect(kClickSound, 1.0f);
}
} // namespace FishingHud
