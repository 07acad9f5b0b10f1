#pragma once
// Plays clips of a library on the sprite of its object: advances the clip time every frame by the clip's
// frame rate and switches the sprite only when the frame index changes.
#include <cstdint>

#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimation.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"

namespace Skrimkit
{
class skrimSpriteAnimator : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimSpriteAnimator)
public:
    using ClipCompletedHandler = managed::Delegate<void(skrimSpriteAnimator*, skrimAnimationClip*)>;
    using FrameEventHandler = managed::Delegate<void(skrimSpriteAnimator*, skrimAnimationClip*, int32_t)>;

    // Bits of stateFlags and globalState.
    static constexpr int32_t kPlayingBit = 1;
    static constexpr int32_t kPausedBit = 2;

    ORVEL_DECLARE_FIELD(library, managed::Ref<skrimSpriteAnimation>);
    ORVEL_DECLARE_FIELD(defaultClipId, int32_t);
    ORVEL_DECLARE_FIELD(playOnStart, bool);
    ORVEL_DECLARE_FIELD_WITH(currentClip, (.NotSerialized().Private()), managed::Ref<skrimAnimationClip>);
    ORVEL_DECLARE_FIELD_WITH(clipTime, (.NotSerialized().Private()), float);
    ORVEL_DECLARE_FIELD_WITH(clipFps, (.NotSerialized().Private()), float);
    ORVEL_DECLARE_FIELD_WITH(lastFrame, (.NotSerialized().Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(onClipCompleted, (.NotSerialized()), managed::Event<void(skrimSpriteAnimator*, skrimAnimationClip*)>);
    ORVEL_DECLARE_FIELD_WITH(onFrameEvent, (.NotSerialized()),
                             managed::Event<void(skrimSpriteAnimator*, skrimAnimationClip*, int32_t)>);
    ORVEL_DECLARE_FIELD_WITH(stateFlags, (.NotSerialized().Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(cachedSprite, (.NotSerialized().Private()), managed::Ref<skrimBaseSprite>);
    ORVEL_DECLARE_STATIC_FIELD(globalState, int32_t);

    void Ctor();

    ORVEL_DECLARE_VIRTUAL(get_TargetSprite, managed::Ref<skrimBaseSprite>());
    ORVEL_DECLARE_VIRTUAL(LateUpdate, void());
    ORVEL_DECLARE_VIRTUAL(SetSprite, void(skrimSpriteCollectionData* collection, int32_t id));

    void Play();
    ORVEL_EXPOSE_AS(Play, void (skrimSpriteAnimator::*)());
    void Play(System::String* name);
    ORVEL_EXPOSE_AS(Play, void (skrimSpriteAnimator::*)(System::String*));
    void Play(skrimAnimationClip* clip);
    ORVEL_EXPOSE_AS(Play, void (skrimSpriteAnimator::*)(skrimAnimationClip*));
    void Play(float startTime);
    ORVEL_EXPOSE_AS(Play, void (skrimSpriteAnimator::*)(float));
    void Play(skrimAnimationClip* clip, float startTime);
    ORVEL_EXPOSE_AS(Play, void (skrimSpriteAnimator::*)(skrimAnimationClip*, float));
    void Play(System::String* name, float startTime);
    ORVEL_EXPOSE_AS(Play, void (skrimSpriteAnimator::*)(System::String*, float));
    void Play(skrimAnimationClip* clip, float startTime, float fps);
    ORVEL_EXPOSE_AS(Play, void (skrimSpriteAnimator::*)(skrimAnimationClip*, float, float));
    void PlayFromFrame(int32_t frame);
    ORVEL_EXPOSE_AS(PlayFromFrame, void (skrimSpriteAnimator::*)(int32_t));
    void PlayFromFrame(skrimAnimationClip* clip, int32_t frame);
    ORVEL_EXPOSE_AS(PlayFromFrame, void (skrimSpriteAnimator::*)(skrimAnimationClip*, int32_t));
    void PlayFromFrame(System::String* name, int32_t frame);
    ORVEL_EXPOSE_AS(PlayFromFrame, void (skrimSpriteAnimator::*)(System::String*, int32_t));

    ORVEL_DECLARE_METHOD(Stop, void());
    ORVEL_DECLARE_METHOD(StopAndResetFrame, void());
    ORVEL_DECLARE_METHOD(Pause, void());
    ORVEL_DECLARE_METHOD(Resume, void());
    ORVEL_DECLARE_METHOD(get_Paused, bool());
    ORVEL_DECLARE_METHOD(set_Paused, void(bool value));
    ORVEL_DECLARE_STATIC_METHOD(get_GloballyPaused, bool());
    ORVEL_DECLARE_STATIC_METHOD(set_GloballyPaused, void(bool value));
    ORVEL_DECLARE_METHOD(get_Playing, bool());
    bool IsPlaying(skrimAnimationClip* clip);
    ORVEL_EXPOSE_AS(IsPlaying, bool (skrimSpriteAnimator::*)(skrimAnimationClip*));
    bool IsPlaying(System::String* name);
    ORVEL_EXPOSE_AS(IsPlaying, bool (skrimSpriteAnimator::*)(System::String*));
    ORVEL_DECLARE_METHOD(get_CurrentClip, managed::Ref<skrimAnimationClip>());
    ORVEL_DECLARE_METHOD(get_ClipTimeSeconds, float());
    ORVEL_DECLARE_METHOD(get_ClipFps, float());
    ORVEL_DECLARE_METHOD(set_ClipFps, void(float value));
    ORVEL_DECLARE_METHOD(get_Library, managed::Ref<skrimSpriteAnimation>());
    ORVEL_DECLARE_METHOD(set_Library, void(skrimSpriteAnimation* value));
    ORVEL_DECLARE_METHOD(get_DefaultClipId, int32_t());
    ORVEL_DECLARE_METHOD(set_DefaultClipId, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_DefaultClip, managed::Ref<skrimAnimationClip>());
    ORVEL_DECLARE_METHOD(FindClip, managed::Ref<skrimAnimationClip>(System::String* name));
    ORVEL_DECLARE_METHOD(GetClipById, managed::Ref<skrimAnimationClip>(int32_t id));
    ORVEL_DECLARE_METHOD(GetClipByName, managed::Ref<skrimAnimationClip>(System::String* name));
    ORVEL_DECLARE_METHOD(GetClipIdByName, int32_t(System::String* name));
    void SetFrame(int32_t frame) { SetFrame(frame, true); }
    ORVEL_EXPOSE_AS(SetFrame, void (skrimSpriteAnimator::*)(int32_t));
    void SetFrame(int32_t frame, bool raiseEvent);
    ORVEL_EXPOSE_AS(SetFrame, void (skrimSpriteAnimator::*)(int32_t, bool));
    ORVEL_DECLARE_METHOD(get_CurrentFrame, int32_t());
    ORVEL_DECLARE_METHOD(UpdateAnimation, void(float deltaTime));
    ORVEL_DECLARE_STATIC_METHOD(get_DefaultFps, float());
    ORVEL_DECLARE_STATIC_METHOD(AddTo, managed::Ref<skrimSpriteAnimator>(OrvelEngine::GameObject* gameObject,
                                                                        skrimSpriteAnimation* animation, int32_t clipId));

    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(Start, void());

private:
    void ShowFrameAtTime(float time);
    void ShowFrame(int32_t index);
    void RaiseFrameEvents(int32_t from, int32_t to, int32_t step);
    void OnClipCompleted();
    void SetPlaying(bool playing);
};
} // namespace Skrimkit
