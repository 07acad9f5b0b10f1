#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimation.h"

#include "ScriptAPI/ComponentAttributes.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using System::String;

ORVEL_DEFINE_CLASS(skrimSpriteAnimation, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "",
                   "skrimSpriteAnimation")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/Backend/skrimSpriteAnimation"_s);
    });
}

Ref<skrimAnimationClip> skrimSpriteAnimation::GetClipByName(String* name)
{
    const int32_t index = GetClipIdByName(name);
    return index >= 0 ? (*clips)[index] : nullptr;
}

Ref<skrimAnimationClip> skrimSpriteAnimation::GetClipById(int32_t id)
{
    if (clips == nullptr || id < 0 || id >= clips->get_Length())
        return nullptr;
    Ref<skrimAnimationClip> clip = (*clips)[id];
    if (clip == nullptr || clip->IsEmpty())
        return nullptr;
    return clip;
}

int32_t skrimSpriteAnimation::GetClipIdByName(String* name)
{
    if (clips == nullptr)
        return -1;
    for (int32_t i = 0; i < clips->get_Length(); ++i)
    {
        Ref<skrimAnimationClip> clip = (*clips)[i];
        if (clip != nullptr && String::Equals(clip->name.Get(), name))
            return i;
    }
    return -1;
}

int32_t skrimSpriteAnimation::GetClipIndex(skrimAnimationClip* clip)
{
    if (clips == nullptr)
        return -1;
    for (int32_t i = 0; i < clips->get_Length(); ++i)
    {
        if ((*clips)[i].Get() == clip)
            return i;
    }
    return -1;
}

Ref<skrimAnimationClip> skrimSpriteAnimation::get_FirstValidClip()
{
    if (clips == nullptr)
        return nullptr;
    for (Ref<skrimAnimationClip> clip : *clips)
    {
        if (clip == nullptr || clip->IsEmpty())
            continue;
        Ref<skrimAnimationFrame> first = (*clip->frames)[0];
        if (first != nullptr && first->collection != nullptr && first->spriteId != -1)
            return clip;
    }
    return nullptr;
}
} // namespace Skrimkit
