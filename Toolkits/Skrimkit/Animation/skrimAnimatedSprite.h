#pragma once
// The older animated sprite: a plain sprite that hands every animation call to an animator on its object.
#include <cstdint>

#include "Platform/Managed/Delegate.h"
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimator.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"

namespace Skrimkit
{
class skrimAnimatedSprite : public skrimSprite
{
    ORVEL_CLASS(skrimAnimatedSprite)
public:
    ORVEL_DECLARE_FIELD_WITH(animator, (.NotSerialized().Private()), managed::Ref<skrimSpriteAnimator>);
    ORVEL_DECLARE_FIELD(library, managed::Ref<skrimSpriteAnimation>);
    ORVEL_DECLARE_FIELD(clipId, int32_t);
    ORVEL_DECLARE_FIELD(playOnStart, bool);
    ORVEL_DECLARE_FIELD_WITH(createCollider, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(onAnimationComplete, (.NotSerialized()), managed::Event<void(skrimAnimatedSprite*, int32_t)>);
    ORVEL_DECLARE_FIELD_WITH(onAnimationEvent, (.NotSerialized()),
                             managed::Event<void(skrimAnimatedSprite*, skrimAnimationClip*, skrimAnimationFrame*, int32_t)>);

    ORVEL_DECLARE_METHOD(get_Animator, managed::Ref<skrimSpriteAnimator>());
    ORVEL_DECLARE_METHOD(get_CreateCollider, bool());
    ORVEL_DECLARE_METHOD(get_Library, managed::Ref<skrimSpriteAnimation>());
    ORVEL_DECLARE_METHOD(set_Library, void(skrimSpriteAnimation* value));
    ORVEL_DECLARE_METHOD(get_DefaultClipId, int32_t());
    ORVEL_DECLARE_METHOD(set_DefaultClipId, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_Paused, bool());
    ORVEL_DECLARE_METHOD(set_Paused, void(bool value));
    ORVEL_DECLARE_STATIC_METHOD(get_GloballyPaused, bool());
    ORVEL_DECLARE_STATIC_METHOD(set_GloballyPaused, void(bool value));
    ORVEL_DECLARE_METHOD(get_CurrentClip, managed::Ref<skrimAnimationClip>());
    ORVEL_DECLARE_METHOD(get_ClipTimeSeconds, float());
    ORVEL_DECLARE_METHOD(get_ClipFps, float());
    ORVEL_DECLARE_METHOD(set_ClipFps, void(float value));
    ORVEL_DECLARE_METHOD(Stop, void());
    ORVEL_DECLARE_METHOD(StopAndResetFrame, void());
    ORVEL_DECLARE_METHOD(get_Playing, bool());
    ORVEL_DECLARE_METHOD(IsPlaying, bool(skrimAnimationClip* clip));
    ORVEL_DECLARE_METHOD(GetClipIdByName, int32_t(System::String* name));
    ORVEL_DECLARE_METHOD(GetClipByName, managed::Ref<skrimAnimationClip>(System::String* name));
    ORVEL_DECLARE_STATIC_METHOD(get_DefaultFps, float());
    ORVEL_DECLARE_METHOD(Pause, void());
    ORVEL_DECLARE_METHOD(Resume, void());
    void SetFrame(int32_t frame);
    ORVEL_EXPOSE_AS(SetFrame, void (skrimAnimatedSprite::*)(int32_t));
    void SetFrame(int32_t frame, bool raiseEvent);
    ORVEL_EXPOSE_AS(SetFrame, void (skrimAnimatedSprite::*)(int32_t, bool));
    ORVEL_DECLARE_METHOD(UpdateAnimation, void(float deltaTime));
    void Play();
    ORVEL_EXPOSE_AS(Play, void (skrimAnimatedSprite::*)());
    void Play(float startTime);
    ORVEL_EXPOSE_AS(Play, void (skrimAnimatedSprite::*)(float));
    void Play(System::String* name);
    ORVEL_EXPOSE_AS(Play, void (skrimAnimatedSprite::*)(System::String*));
    void Play(skrimAnimationClip* clip);
    ORVEL_EXPOSE_AS(Play, void (skrimAnimatedSprite::*)(skrimAnimationClip*));
    void Play(skrimAnimationClip* clip, float startTime);
    ORVEL_EXPOSE_AS(Play, void (skrimAnimatedSprite::*)(skrimAnimationClip*, float));
    void Play(skrimAnimationClip* clip, float startTime, float fps);
    ORVEL_EXPOSE_AS(Play, void (skrimAnimatedSprite::*)(skrimAnimationClip*, float, float));
    void PlayFromFrame(int32_t frame);
    ORVEL_EXPOSE_AS(PlayFromFrame, void (skrimAnimatedSprite::*)(int32_t));
    void PlayFromFrame(System::String* name, int32_t frame);
    ORVEL_EXPOSE_AS(PlayFromFrame, void (skrimAnimatedSprite::*)(System::String*, int32_t));
    void PlayFromFrame(skrimAnimationClip* clip, int32_t frame);
    ORVEL_EXPOSE_AS(PlayFromFrame, void (skrimAnimatedSprite::*)(skrimAnimationClip*, int32_t));

    // Adds an animated sprite showing frame 0 of the clip, keeping the library (not the clip id).
    static managed::Ref<skrimAnimatedSprite> AddComponent(OrvelEngine::GameObject* gameObject,
                                                          skrimSpriteAnimation* animation, int32_t clip);
    ORVEL_EXPOSE_AS(AddComponent,
                    managed::Ref<skrimAnimatedSprite> (*)(OrvelEngine::GameObject*, skrimSpriteAnimation*, int32_t));

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());

private:
    void ClipCompleted(skrimSpriteAnimator* source, skrimAnimationClip* clip);
    void FrameEvent(skrimSpriteAnimator* source, skrimAnimationClip* clip, int32_t frame);
};
} // namespace Skrimkit
