#pragma once
// The clip library a sprite animator plays from.
#include <cstdint>

#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Skrimkit/Animation/skrimAnimationClip.h"

namespace Skrimkit
{
class skrimSpriteAnimation : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimSpriteAnimation)
public:
    ORVEL_DECLARE_FIELD(clips, managed::Ref<managed::Array<skrimAnimationClip>>);

    ORVEL_DECLARE_METHOD(GetClipByName, managed::Ref<skrimAnimationClip>(System::String* name));
    // Null for an id outside the clips or an empty clip.
    ORVEL_DECLARE_METHOD(GetClipById, managed::Ref<skrimAnimationClip>(int32_t id));
    ORVEL_DECLARE_METHOD(GetClipIdByName, int32_t(System::String* name));
    // The index of this very clip object, or -1.
    ORVEL_DECLARE_METHOD(GetClipIndex, int32_t(skrimAnimationClip* clip));
    // The first clip whose first frame names a sprite, or null.
    ORVEL_DECLARE_METHOD(get_FirstValidClip, managed::Ref<skrimAnimationClip>());
};
} // namespace Skrimkit
