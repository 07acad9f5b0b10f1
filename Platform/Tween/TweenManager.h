#pragma once
// The running tweens of the program, stepped together on game time. With the overwrite manager on, a
// new tween takes its property from older tweens on the same target (they are killed).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Tween/PathTween.h"

namespace tween
{
class TweenManager
{
public:
    void SetOverwrite(bool on) { overwrite_ = on; }
    bool Overwrite() const { return overwrite_; }

    void Add(std::shared_ptr<PathTween> tween);
    // Steps every tween there is when it starts, then forgets the killed ones. Writing a target may add tweens
    // (stepped from the next update) or kill some (they stay listed, and so alive, until the update ends).
    void Update(float deltaTime);

    // Every tween whose target is `targetKey`.
    void Kill(int64_t targetKey);
    void Pause(int64_t targetKey);
    void Play(int64_t targetKey);
    void KillAll();

    size_t Count() const { return tweens_.size(); }

private:
    // Forgets the killed tweens, unless an update is stepping the list: then its end does.
    void ForgetKilled();

    std::vector<std::shared_ptr<PathTween>> tweens_;
    int stepping_ = 0; // updates in progress (a write may run another)
    bool overwrite_ = false;
};
} // namespace tween
