#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimator.h"

#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"

namespace Skrimkit
{
using managed::Ref;
using managed::Rem;
using namespace managed::literals;
using System::String;

ORVEL_DEFINE_CLASS(skrimSpriteAnimator, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "",
                   "skrimSpriteAnimator")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/Sprite/skrimSpriteAnimator"_s);
    });
}

namespace
{
void AnimatorLogMissingClip(String* name)
{
    Ref<String> text = String::Concat("The sprite animation has no clip named '"_s, name != nullptr ? name : ""_s, "'"_s);
    OrvelEngine::Debug::LogError(text.Get());
}

// Whole frames of the clip time, towards zero as the script's cast truncates.
int32_t AnimatorWholeFrames(float time)
{
    return managed::ConvToInt32(static_cast<double>(time));
}

int32_t AnimatorSign(int32_t value)
{
    return value < 0 ? -1 : 1;
}
} // namespace

void skrimSpriteAnimator::Ctor()
{
    clipFps = -1.0f;
    lastFrame = -1;
}

Ref<skrimBaseSprite> skrimSpriteAnimator::get_TargetSprite_Impl()
{
    if (cachedSprite == nullptr)
    {
        cachedSprite = GetComponent<skrimBaseSprite>();
        if (cachedSprite == nullptr)
            OrvelEngine::Debug::LogError("The sprite animator has no sprite on its object"_s);
    }
    return cachedSprite;
}

void skrimSpriteAnimator::LateUpdate_Impl()
{
    UpdateAnimation(OrvelEngine::Time::get_deltaTime());
}

void skrimSpriteAnimator::SetSprite_Impl(skrimSpriteCollectionData* collection, int32_t id)
{
    Ref<skrimBaseSprite> sprite = get_TargetSprite();
    managed::NullCheck(sprite.Get())->SetSprite(collection, id);
}

void skrimSpriteAnimator::Play()
{
    if (currentClip == nullptr)
        currentClip = get_DefaultClip();
    Play(currentClip.Get());
}

void skrimSpriteAnimator::Play(String* name)
{
    Ref<skrimAnimationClip> clip = FindClip(name);
    Play(clip.Get());
}

void skrimSpriteAnimator::Play(skrimAnimationClip* clip)
{
    Play(clip, 0.0f, get_DefaultFps());
}

void skrimSpriteAnimator::Play(float startTime)
{
    if (currentClip == nullptr)
        currentClip = get_DefaultClip();
    Play(currentClip.Get(), startTime);
}

void skrimSpriteAnimator::Play(skrimAnimationClip* clip, float startTime)
{
    Play(clip, startTime, get_DefaultFps());
}

void skrimSpriteAnimator::Play(String* name, float startTime)
{
    Ref<skrimAnimationClip> clip = library != nullptr ? library->GetClipByName(name) : nullptr;
    if (clip == nullptr)
    {
        AnimatorLogMissingClip(name);
        return;
    }
    Play(clip.Get(), startTime);
}

void skrimSpriteAnimator::Play(skrimAnimationClip* clip, float startTime, float fps)
{
    Ref<skrimSpriteAnimator> keep(this);
    Ref<skrimAnimationClip> held(clip);  // the completion handler may drop the caller's clip
    if (clip == nullptr)
    {
        OrvelEngine::Debug::LogError("The sprite animator was asked to play a missing clip"_s);
        OnClipCompleted();
        SetPlaying(false);
        return;
    }
    const float effectiveFps = fps > 0.0f ? fps : clip->fps;
    if (startTime == 0.0f && get_Playing() && clip == currentClip.Get())
    {
        clipFps = effectiveFps;
        return;
    }
    SetPlaying(true);
    currentClip = held;
    clipFps = effectiveFps;
    const int32_t count = clip->FrameCount();
    switch (clip->wrapMode)
    {
    case skrimClipWrapMode::Single:
        ShowFrameAtTime(0.0f);
        SetPlaying(false);
        break;
    case skrimClipWrapMode::RandomFrame:
    case skrimClipWrapMode::RandomLoop:
        ShowFrameAtTime(static_cast<float>(OrvelEngine::Random::Range(0, count)));
        if (clip->wrapMode == skrimClipWrapMode::RandomFrame)
        {
            lastFrame = -1;
            SetPlaying(false);
        }
        break;
    default:
        if (clip->wrapMode == skrimClipWrapMode::Once && effectiveFps * startTime >= effectiveFps * static_cast<float>(count))
        {
            ShowFrameAtTime(static_cast<float>(count - 1));
            SetPlaying(false);
        }
        else
        {
            const float time = effectiveFps * startTime;
            ShowFrameAtTime(time);
            clipTime = time;
        }
        break;
    }
}

void skrimSpriteAnimator::PlayFromFrame(int32_t frame)
{
    if (currentClip == nullptr)
        currentClip = get_DefaultClip();
    PlayFromFrame(currentClip.Get(), frame);
}

void skrimSpriteAnimator::PlayFromFrame(skrimAnimationClip* clip, int32_t frame)
{
    Play(clip, (static_cast<float>(frame) + 0.001f) / managed::NullCheck(clip)->fps);
}

void skrimSpriteAnimator::PlayFromFrame(String* name, int32_t frame)
{
    Ref<skrimAnimationClip> clip = FindClip(name);
    PlayFromFrame(clip.Get(), frame);
}

void skrimSpriteAnimator::Stop()
{
    SetPlaying(false);
}

void skrimSpriteAnimator::StopAndResetFrame()
{
    if (currentClip != nullptr)
    {
        Ref<skrimAnimationFrame> first = currentClip->GetFrame(0);
        SetSprite(first->collection.Get(), first->spriteId);
    }
    SetPlaying(false);
}

void skrimSpriteAnimator::Pause()
{
    stateFlags |= kPausedBit;
}

void skrimSpriteAnimator::Resume()
{
    stateFlags &= ~kPausedBit;
}

bool skrimSpriteAnimator::get_Paused()
{
    return (stateFlags & kPausedBit) != 0;
}

void skrimSpriteAnimator::set_Paused(bool value)
{
    if (value)
        Pause();
    else
        Resume();
}

bool skrimSpriteAnimator::get_GloballyPaused()
{
    return (globalState & kPausedBit) != 0;
}

void skrimSpriteAnimator::set_GloballyPaused(bool value)
{
    globalState = value ? kPausedBit : 0;
}

bool skrimSpriteAnimator::get_Playing()
{
    return (stateFlags & kPlayingBit) != 0;
}

bool skrimSpriteAnimator::IsPlaying(skrimAnimationClip* clip)
{
    return get_Playing() && currentClip != nullptr && currentClip.Get() == clip;
}

bool skrimSpriteAnimator::IsPlaying(String* name)
{
    return get_Playing() && currentClip != nullptr && String::Equals(currentClip->name.Get(), name);
}

Ref<skrimAnimationClip> skrimSpriteAnimator::get_CurrentClip()
{
    return currentClip;
}

float skrimSpriteAnimator::get_ClipTimeSeconds()
{
    return clipTime / (clipFps > 0.0f ? clipFps : managed::NullCheck(currentClip.Get())->fps);
}

float skrimSpriteAnimator::get_ClipFps()
{
    return clipFps;
}

void skrimSpriteAnimator::set_ClipFps(float value)
{
    if (currentClip != nullptr)
        clipFps = value > 0.0f ? value : currentClip->fps;
}

Ref<skrimSpriteAnimation> skrimSpriteAnimator::get_Library()
{
    return library;
}

void skrimSpriteAnimator::set_Library(skrimSpriteAnimation* value)
{
    library = Ref<skrimSpriteAnimation>(value);
}

int32_t skrimSpriteAnimator::get_DefaultClipId()
{
    return defaultClipId;
}

void skrimSpriteAnimator::set_DefaultClipId(int32_t value)
{
    defaultClipId = value;
}

Ref<skrimAnimationClip> skrimSpriteAnimator::get_DefaultClip()
{
    return GetClipById(defaultClipId);
}

Ref<skrimAnimationClip> skrimSpriteAnimator::FindClip(String* name)
{
    if (library == nullptr)
    {
        OrvelEngine::Debug::LogError("The sprite animator has no clip library"_s);
        return nullptr;
    }
    Ref<skrimAnimationClip> clip = library->GetClipByName(name);
    if (clip == nullptr)
        AnimatorLogMissingClip(name);
    return clip;
}

Ref<skrimAnimationClip> skrimSpriteAnimator::GetClipById(int32_t id)
{
    return library != nullptr ? library->GetClipById(id) : nullptr;
}

Ref<skrimAnimationClip> skrimSpriteAnimator::GetClipByName(String* name)
{
    return library != nullptr ? library->GetClipByName(name) : nullptr;
}

int32_t skrimSpriteAnimator::GetClipIdByName(String* name)
{
    return library != nullptr ? library->GetClipIdByName(name) : -1;
}

void skrimSpriteAnimator::SetFrame(int32_t frame, bool raiseEvent)
{
    if (currentClip == nullptr)
        currentClip = get_DefaultClip();
    if (currentClip == nullptr)
        return;
    const int32_t count = currentClip->FrameCount();
    const int32_t index = Rem(frame, count);
    ShowFrame(index);
    if (raiseEvent && count > 0 && frame >= 0)
        RaiseFrameEvents(index - 1, index, 1);
}

int32_t skrimSpriteAnimator::get_CurrentFrame()
{
    Ref<skrimAnimationClip> clip = managed::NullCheck(currentClip.Get());
    const int32_t count = clip->FrameCount();
    const int32_t whole = AnimatorWholeFrames(clipTime);
    const int32_t start = clip->loopStart;
    switch (clip->wrapMode)
    {
    case skrimClipWrapMode::Loop:
    case skrimClipWrapMode::RandomLoop:
        return Rem(whole, count);
    case skrimClipWrapMode::LoopSection:
        return whole < start ? whole : start + Rem(whole - start, count - start);
    case skrimClipWrapMode::Once:
        return whole < count ? whole : count;
    case skrimClipWrapMode::PingPong:
    {
        if (count < 2)
            return 0;
        const int32_t r = Rem(whole, 2 * count - 2);
        return r < count ? r : 2 * count - 2 - r;
    }
    case skrimClipWrapMode::Single:
        return 0;
    default:
        OrvelEngine::Debug::LogError("The sprite animator has no current frame for a random clip"_s);
        return Rem(whole, count);
    }
}

void skrimSpriteAnimator::UpdateAnimation(float deltaTime)
{
    if ((stateFlags | globalState) != kPlayingBit)
        return;
    Ref<skrimSpriteAnimator> keep(this);
    Ref<skrimAnimationClip> clip = currentClip;
    const int32_t last = lastFrame;
    const int32_t count = managed::NullCheck(clip.Get())->FrameCount();
    clipTime += clipFps * deltaTime;
    const int32_t whole = AnimatorWholeFrames(clipTime);
    switch (clip->wrapMode)
    {
    case skrimClipWrapMode::Loop:
    case skrimClipWrapMode::RandomLoop:
    {
        const int32_t frame = Rem(whole, count);
        ShowFrame(frame);
        if (frame >= last)
        {
            RaiseFrameEvents(last, frame, 1);
        }
        else
        {
            RaiseFrameEvents(last, count - 1, 1);
            RaiseFrameEvents(-1, frame, 1);
        }
        break;
    }
    case skrimClipWrapMode::LoopSection:
    {
        const int32_t start = clip->loopStart;
        if (whole < start)
        {
            ShowFrame(whole);
            RaiseFrameEvents(last, whole, 1);
            break;
        }
        const int32_t frame = start + Rem(whole - start, count - start);
        ShowFrame(frame);
        if (last < start)
        {
            RaiseFrameEvents(last, start - 1, 1);
            RaiseFrameEvents(start - 1, frame, 1);
        }
        else if (frame >= last)
        {
            RaiseFrameEvents(last, frame, 1);
        }
        else
        {
            RaiseFrameEvents(last, count - 1, 1);
            RaiseFrameEvents(start - 1, frame, 1);
        }
        break;
    }
    case skrimClipWrapMode::Once:
        if (whole < count)
        {
            ShowFrame(whole);
            RaiseFrameEvents(last, whole, 1);
        }
        else
        {
            ShowFrame(count - 1);
            SetPlaying(false);
            RaiseFrameEvents(last, count - 1, 1);
            OnClipCompleted();
        }
        break;
    case skrimClipWrapMode::PingPong:
    {
        const int32_t r = count < 2 ? 0 : Rem(whole, 2 * count - 2);
        const int32_t frame = r < count ? r : 2 * count - 2 - r;
        const int32_t direction = (r < count && frame >= last) ? 1 : -1;
        ShowFrame(frame);
        RaiseFrameEvents(last, frame, direction);
        break;
    }
    default:
        break;
    }
}

float skrimSpriteAnimator::get_DefaultFps()
{
    return 0.0f;
}

Ref<skrimSpriteAnimator> skrimSpriteAnimator::AddTo(OrvelEngine::GameObject* gameObject, skrimSpriteAnimation* animation,
                                                    int32_t clipId)
{
    managed::NullCheck(gameObject);
    Ref<skrimSpriteAnimator> animator = managed::As<skrimSpriteAnimator>(
        gameObject->GetComponent(managed::TypeOfClass<skrimSpriteAnimator>()));
    if (animator == nullptr)
        animator = gameObject->AddComponent<skrimSpriteAnimator>();
    animator->library = Ref<skrimSpriteAnimation>(animation);
    Ref<skrimAnimationClip> clip = managed::NullCheck(animation)->GetClipById(clipId);
    Ref<skrimAnimationFrame> first = managed::NullCheck(clip.Get())->GetFrame(0);
    animator->SetSprite(first->collection.Get(), first->spriteId);
    return animator;
}

void skrimSpriteAnimator::OnEnable()
{
    Ref<skrimBaseSprite> sprite = get_TargetSprite();
    if (sprite == nullptr)
        set_enabled(false);
}

void skrimSpriteAnimator::Start()
{
    if (playOnStart)
    {
        Ref<skrimAnimationClip> clip = get_DefaultClip();
        Play(clip.Get());
    }
}

void skrimSpriteAnimator::ShowFrameAtTime(float time)
{
    clipTime = time;
    const int32_t index = Rem(AnimatorWholeFrames(time), currentClip->FrameCount());
    Ref<skrimAnimationFrame> frame = currentClip->GetFrame(index);
    SetSprite(managed::NullCheck(frame.Get())->collection.Get(), frame->spriteId);
    if (frame->raisesEvent && onFrameEvent.Handlers() != nullptr)
    {
        Ref<skrimAnimationClip> clip = currentClip;
        onFrameEvent.Raise(this, clip.Get(), index);
    }
    lastFrame = index;
}

void skrimSpriteAnimator::ShowFrame(int32_t index)
{
    if (index == lastFrame)
        return;
    Ref<skrimAnimationFrame> frame = currentClip->GetFrame(index);
    SetSprite(managed::NullCheck(frame.Get())->collection.Get(), frame->spriteId);
    lastFrame = index;
}

void skrimSpriteAnimator::RaiseFrameEvents(int32_t from, int32_t to, int32_t step)
{
    if (from == to || onFrameEvent.Handlers() == nullptr || AnimatorSign(to - from) != AnimatorSign(step))
        return;
    Ref<skrimAnimationClip> clip = currentClip;
    for (int32_t i = from + step; step > 0 ? i <= to : i >= to; i += step)
    {
        Ref<skrimAnimationFrame> frame = clip->GetFrame(i);
        if (frame != nullptr && frame->raisesEvent)
            onFrameEvent.Raise(this, clip.Get(), i);
    }
}

void skrimSpriteAnimator::OnClipCompleted()
{
    lastFrame = -1;
    if (onClipCompleted.Handlers() != nullptr)
    {
        Ref<skrimAnimationClip> clip = currentClip;
        onClipCompleted.Raise(this, clip.Get());
    }
}

void skrimSpriteAnimator::SetPlaying(bool playing)
{
    if (playing)
        stateFlags |= kPlayingBit;
    else
        stateFlags &= ~kPlayingBit;
}
} // namespace Skrimkit
