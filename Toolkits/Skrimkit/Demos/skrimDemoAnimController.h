#pragma once
// Plays the clips of the sprite animator on its own object from an immediate-mode panel, chains one clip to
// another once per press, and pops up a fading text for each animation event.
#include <string>

#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace Skrimkit
{
class skrimAnimationClip;
class skrimSpriteAnimator;
class skrimTextMesh;

class skrimDemoAnimController : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimDemoAnimController)
public:
    ORVEL_DECLARE_FIELD_WITH(animator, (.NotSerialized()), managed::Ref<skrimSpriteAnimator>);
    ORVEL_DECLARE_FIELD(popupText, managed::Ref<skrimTextMesh>);

    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnGUI, void());
    // The chain button: the first clip now, the follow-up once it completes.
    ORVEL_DECLARE_METHOD(ChainClips, void());
    ORVEL_DECLARE_METHOD(OnChainedClipCompleted, void(skrimSpriteAnimator* sender, skrimAnimationClip* clip));
    ORVEL_DECLARE_METHOD(OnAnimationEvent, void(skrimSpriteAnimator* sender, skrimAnimationClip* clip, int32_t frame));
    ORVEL_DECLARE_METHOD(PopupTextRoutine, managed::Enumerator(managed::Ref<System::String> text));

private:
    void PlayClip(int32_t clip);
};
} // namespace Skrimkit
