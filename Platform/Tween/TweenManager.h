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
    // Steps every live tween, then forgets the killed ones.
    void Update(float deltaTime);

    // Every tween whose target is `targetKey`.
    void Kill(int64_t targetKey);
    void Pause(int64_t targetKey);
    void Play(int64_t targetKey);
    void KillAll();

    size_t Count() const { return tweens_.size(); }

private:
    std::vector<std::shared_ptr<PathTween>> tweens_;
    bool overwrite_ = false;
};
} // namespace tween
