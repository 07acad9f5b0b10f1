#include "Platform/Tween/PathTween.h"

#include <algorithm>
#include <cmath>

#include "Platform/Tween/TweenEase.h"

namespace tween
{
PathTween::PathTween(int64_t targetKey, std::string property, TweenPath path, float durationOrSpeed,
                     PathTweenSettings settings, std::unique_ptr<TweenTarget> target)
    : targetKey_(targetKey), property_(std::move(property)), path_(std::move(path)),
      durationOrSpeed_(durationOrSpeed), settings_(settings), target_(std::move(target))
{
    settings_.lookAhead = ClampLookAhead(settings_.lookAhead);
    portionEnd_ = path_.Length();
}

float PathTween::ClampLookAhead(float lookAhead)
{
    if (!std::isfinite(lookAhead))
        return 0.0001f;
    return std::clamp(lookAhead, 0.0001f, 0.9999f);
}

bool PathTween::UsePartialPath(int a, int b)
{
    const auto count = static_cast<int>(path_.PointCount());
    const int from = a == -1 ? 0 : a;
    const int to = b == -1 ? count - 1 : b;
    if (count == 0 || from < 0 || from >= count || to < 0 || to >= count)
        return false;
    portionStart_ = path_.DistanceAt(static_cast<size_t>(from));
    portionEnd_ = path_.DistanceAt(static_cast<size_t>(to));
    elapsed_ = 0.0f;
    playsDone_ = 0;
    complete_ = false;
    if (begun_)
        Apply(0.0f);
    return true;
}

float PathTween::FullDuration() const
{
    if (!settings_.speedBased)
        return durationOrSpeed_;
    // A speed that cannot move the target never ends the tween.
    if (!(durationOrSpeed_ > 0.0f) || !std::isfinite(durationOrSpeed_))
        return INFINITY;
    return path_.Length() / durationOrSpeed_;
}

float PathTween::PortionDuration() const
{
    const float length = path_.Length();
    if (!(length > 0.0f))
        return 0.0f;
    const float full = FullDuration();
    const float share = std::fabs(portionEnd_ - portionStart_) / length;
    return share > 0.0f ? full * share : 0.0f;
}

void PathTween::SetTimeScale(float scale)
{
    timeScale_ = (scale > 0.0f && std::isfinite(scale)) ? scale : 0.0f;
}

void PathTween::Begin()
{
    begun_ = true;
    const Vec3 start = target_->Read();
    if (settings_.relative && path_.PointCount() > 0)
        path_.Shift(start - path_.Point(0));
    if (settings_.lockPositionAxes != 0)
    {
        path_.LockAxes(settings_.lockPositionAxes, start);
        // The lengths changed: keep the portion on the same points.
        portionEnd_ = std::min(portionEnd_, path_.Length());
        portionStart_ = std::min(portionStart_, path_.Length());
    }
}

void PathTween::Apply(float progress)
{
    const float eased = Ease(settings_.ease, progress);
    const float distance = portionStart_ + (portionEnd_ - portionStart_) * eased;
    const Vec3 position = path_.PointAtDistance(distance, positionSample_);
    if (!settings_.orientToPath)
    {
        target_->Write(position, nullptr);
        return;
    }
    const float direction = portionEnd_ >= portionStart_ ? 1.0f : -1.0f;
    const float length = path_.Length();
    const Vec3 ahead = path_.PointAtDistance(distance + direction * settings_.lookAhead * length, aheadSample_);
    target_->Write(position, Distance(ahead, position) > 1e-6f ? &ahead : nullptr);
}

void PathTween::Step(float deltaTime)
{
    if (paused_ || killed_ || complete_)
        return;
    if (!begun_)
        Begin();
    if (deltaTime > 0.0f && std::isfinite(deltaTime))
        elapsed_ += deltaTime * timeScale_;
    const float duration = PortionDuration();
    if (!std::isfinite(duration))
    {
        Apply(0.0f);
        return;
    }
    bool backwards = settings_.loopType == 1 && (playsDone_ % 2) == 1;
    if (elapsed_ + kTimeTolerance >= duration)
    {
        // The plays that ended in this step, counted at once: one at a time, a duration far below a step took
        // that many turns, and one too small to change the elapsed time never ended.
        const double ended = duration > 0.0f ? std::floor((double(elapsed_) + kTimeTolerance) / double(duration)) : 1.0;
        const double reached = double(playsDone_) + ended;
        if (settings_.loops >= 0 && reached >= double(settings_.loops))
        {
            playsDone_ = std::max(playsDone_ + 1, settings_.loops);
            backwards = settings_.loopType == 1 && ((playsDone_ - 1) % 2) == 1;
            elapsed_ = duration;
            complete_ = true;
            killed_ = settings_.autoKill;
            Apply(backwards ? 0.0f : 1.0f);
            return;
        }
        // Past kPlaysKept only the count's parity matters: it says which way a there-and-back play runs.
        playsDone_ = reached <= double(kPlaysKept) ? int(reached) : kPlaysKept + int(std::fmod(reached, 2.0));
        if (duration > 0.0f)
            elapsed_ = float(double(elapsed_) - ended * double(duration));
        backwards = settings_.loopType == 1 && (playsDone_ % 2) == 1;
    }
    // A duration below the tolerance can leave the elapsed time a hair below 0: the target stays on its path.
    const float progress = duration > 0.0f ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
    Apply(backwards ? 1.0f - progress : progress);
}
} // namespace tween
