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
    // By index, not by iterator: a write may add tweens and move the list. Nothing is removed while stepping.
    struct Stepping
    {
        int& depth;
        explicit Stepping(int& d) : depth(d) { ++depth; }
        ~Stepping() { --depth; }
        Stepping(const Stepping&) = delete;
        Stepping& operator=(const Stepping&) = delete;
    };
    {
        const Stepping stepping(stepping_);
        const size_t count = tweens_.size();
        for (size_t i = 0; i < count; ++i)
            tweens_[i]->Step(deltaTime);
    }
    ForgetKilled();
}

void TweenManager::ForgetKilled()
{
    if (stepping_ == 0)
        std::erase_if(tweens_, [](const auto& tween) { return tween->IsKilled(); });
}

void TweenManager::Kill(int64_t targetKey)
{
    for (const auto& tween : tweens_)
        if (tween->TargetKey() == targetKey)
            tween->Kill();
    ForgetKilled();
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
    ForgetKilled();
}
} // namespace tween
