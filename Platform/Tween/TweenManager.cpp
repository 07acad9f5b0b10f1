#include "Platform/Tween/TweenManager.h"

#include <algorithm>

namespace tween
{
void TweenManager::Add(std::shared_ptr<PathTween> tween)
{
    if (!tween)
        return;
    if (overwrite_)
    {
        for (const auto& older : tweens_)
            if (older->TargetKey() == tween->TargetKey() && older->Property() == tween->Property())
                older->Kill();
    }
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime)
{
    // A copy: writing a target may add or kill tweens.
    const auto live = tweens_;
    for (const auto& tween : live)
        tween->Step(deltaTime);
    std::erase_if(tweens_, [](const auto& tween) { return tween->IsKilled(); });
}

void TweenManager::Kill(int64_t targetKey)
{
    for (const auto& tween : tweens_)
        if (tween->TargetKey() == targetKey)
            tween->Kill();
    std::erase_if(tweens_, [](const auto& tween) { return tween->IsKilled(); });
}

void TweenManager::Pause(int64_t targetKey)
{
    for (const auto& tween : tweens_)
        if (tween->TargetKey() == targetKey)
            tween->Pause();
}

void TweenManager::Play(int64_t targetKey)
{
    for (const auto& tween : tweens_)
        if (tween->TargetKey() == targetKey)
            tween->Play();
}

void TweenManager::KillAll()
{
    for (const auto& tween : tweens_)
        tween->Kill();
    tweens_.clear();
}
} // namespace tween
