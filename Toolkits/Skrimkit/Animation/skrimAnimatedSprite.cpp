#include "Toolkits/Skrimkit/Animation/skrimAnimatedSprite.h"

#include "ScriptAPI/ComponentAttributes.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using System::String;

ORVEL_DEFINE_CLASS(skrimAnimatedSprite, skrimSprite, "Assembly-CSharp-firstpass.dll", "", "skrimAnimatedSprite")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor(
            "Skrimkit/Sprite/skrimAnimatedSprite (Obsolete)"_s);
    });
}

Ref<skrimSpriteAnimator> skrimAnimatedSprite::get_Animator()
{
    if (animator == nullptr)
    {
        animator = GetComponent<skrimSpriteAnimator>();
        if (animator == nullptr)
        {
            Ref<OrvelEngine::GameObject> owner = get_gameObject();
            animator = owner->AddComponent<skrimSpriteAnimator>();
            animator->library = library;
            animator->defaultClipId = clipId;
            animator->playOnStart = playOnStart;
        }
    }
    return animator;
}

bool skrimAnimatedSprite::get_CreateCollider()
{
    return createCollider;
}

Ref<skrimSpriteAnimation> skrimAnimatedSprite::get_Library()
{
    return get_Animator()->get_Library();
}

void skrimAnimatedSprite::set_Library(skrimSpriteAnimation* value)
{
    get_Animator()->set_Library(value);
}

int32_t skrimAnimatedSprite::get_DefaultClipId()
{
    return get_Animator()->get_DefaultClipId();
}

void skrimAnimatedSprite::set_DefaultClipId(int32_t value)
{
    get_Animator()->set_DefaultClipId(value);
}

bool skrimAnimatedSprite::get_Paused()
{
    return get_Animator()->get_Paused();
}

void skrimAnimatedSprite::set_Paused(bool value)
{
    get_Animator()->set_Paused(value);
}

bool skrimAnimatedSprite::get_GloballyPaused()
{
    return skrimSpriteAnimator::get_GloballyPaused();
}

void skrimAnimatedSprite::set_GloballyPaused(bool value)
{
    skrimSpriteAnimator::set_GloballyPaused(value);
}

Ref<skrimAnimationClip> skrimAnimatedSprite::get_CurrentClip()
{
    return get_Animator()->get_CurrentClip();
}

float skrimAnimatedSprite::get_ClipTimeSeconds()
{
    return get_Animator()->get_ClipTimeSeconds();
}

float skrimAnimatedSprite::get_ClipFps()
{
    return get_Animator()->get_ClipFps();
}

void skrimAnimatedSprite::set_ClipFps(float value)
{
    get_Animator()->set_ClipFps(value);
}

void skrimAnimatedSprite::Stop()
{
    get_Animator()->Stop();
}

void skrimAnimatedSprite::StopAndResetFrame()
{
    get_Animator()->StopAndResetFrame();
}

bool skrimAnimatedSprite::get_Playing()
{
    return get_Animator()->get_Playing();
}

bool skrimAnimatedSprite::IsPlaying(skrimAnimationClip* clip)
{
    return get_Animator()->IsPlaying(clip);
}

int32_t skrimAnimatedSprite::GetClipIdByName(String* name)
{
    return get_Animator()->GetClipIdByName(name);
}

Ref<skrimAnimationClip> skrimAnimatedSprite::GetClipByName(String* name)
{
    return get_Animator()->GetClipByName(name);
}

float skrimAnimatedSprite::get_DefaultFps()
{
    return skrimSpriteAnimator::get_DefaultFps();
}

void skrimAnimatedSprite::Pause()
{
    get_Animator()->Pause();
}

void skrimAnimatedSprite::Resume()
{
    get_Animator()->Resume();
}

void skrimAnimatedSprite::SetFrame(int32_t frame)
{
    get_Animator()->SetFrame(frame);
}

void skrimAnimatedSprite::SetFrame(int32_t frame, bool raiseEvent)
{
    get_Animator()->SetFrame(frame, raiseEvent);
}

void skrimAnimatedSprite::UpdateAnimation(float deltaTime)
{
    get_Animator()->UpdateAnimation(deltaTime);
}

void skrimAnimatedSprite::Play()
{
    Ref<skrimSpriteAnimator> target = get_Animator();
    Ref<skrimAnimationClip> clip = target->get_DefaultClip();
    if (clip != nullptr)
        target->Play(clip.Get());
}

void skrimAnimatedSprite::Play(float startTime)
{
    Ref<skrimSpriteAnimator> target = get_Animator();
    Ref<skrimAnimationClip> clip = target->get_DefaultClip();
    if (clip != nullptr)
        target->Play(clip.Get(), startTime);
}

void skrimAnimatedSprite::Play(String* name)
{
    get_Animator()->Play(name);
}

void skrimAnimatedSprite::Play(skrimAnimationClip* clip)
{
    get_Animator()->Play(clip);
}

void skrimAnimatedSprite::Play(skrimAnimationClip* clip, float startTime)
{
    get_Animator()->Play(clip, startTime);
}

void skrimAnimatedSprite::Play(skrimAnimationClip* clip, float startTime, float fps)
{
    get_Animator()->Play(clip, startTime, fps);
}

void skrimAnimatedSprite::PlayFromFrame(int32_t frame)
{
    Ref<skrimSpriteAnimator> target = get_Animator();
    Ref<skrimAnimationClip> clip = target->get_DefaultClip();
    if (clip != nullptr)
        target->PlayFromFrame(clip.Get(), frame);
}

void skrimAnimatedSprite::PlayFromFrame(String* name, int32_t frame)
{
    get_Animator()->PlayFromFrame(name, frame);
}

void skrimAnimatedSprite::PlayFromFrame(skrimAnimationClip* clip, int32_t frame)
{
    get_Animator()->PlayFromFrame(clip, frame);
}

Ref<skrimAnimatedSprite> skrimAnimatedSprite::AddComponent(OrvelEngine::GameObject* gameObject,
                                                           skrimSpriteAnimation* animation, int32_t clip)
{
    Ref<skrimAnimationClip> shown = managed::NullCheck(animation)->GetClipById(clip);
    Ref<skrimAnimationFrame> first = managed::NullCheck(shown.Get())->GetFrame(0);
    Ref<skrimAnimatedSprite> sprite =
        managed::Cast<skrimAnimatedSprite>(AddSpriteOfType(gameObject, managed::TypeOfClass<skrimAnimatedSprite>(),
                                                           managed::NullCheck(first.Get())->collection.Get(), first->spriteId));
    sprite->library = Ref<skrimSpriteAnimation>(animation);
    return sprite;
}

void skrimAnimatedSprite::Awake()
{
    skrimSprite::Awake();
    get_Animator();
}

void skrimAnimatedSprite::Start()
{
    Ref<skrimSpriteAnimator> target = get_Animator();
    target->onClipCompleted.m_Handlers =
        skrimSpriteAnimator::ClipCompletedHandler::Create<&skrimAnimatedSprite::ClipCompleted>(this);
    target->onFrameEvent.m_Handlers = skrimSpriteAnimator::FrameEventHandler::Create<&skrimAnimatedSprite::FrameEvent>(this);
}

void skrimAnimatedSprite::OnDestroy()
{
    if (animator != nullptr)
    {
        animator->onClipCompleted.m_Handlers = nullptr;
        animator->onFrameEvent.m_Handlers = nullptr;
    }
    skrimSprite::OnDestroy();
}

void skrimAnimatedSprite::ClipCompleted(skrimSpriteAnimator* source, skrimAnimationClip* clip)
{
    Ref<skrimSpriteAnimation> clips = managed::NullCheck(source)->library;
    const int32_t index = clips != nullptr ? clips->GetClipIndex(clip) : -1;
    onAnimationComplete.Raise(this, index);
}

void skrimAnimatedSprite::FrameEvent(skrimSpriteAnimator*, skrimAnimationClip* clip, int32_t frame)
{
    Ref<skrimAnimationFrame> shown = managed::NullCheck(clip)->GetFrame(frame);
    onAnimationEvent.Raise(this, clip, shown.Get(), frame);
}
} // namespace Skrimkit
