#pragma once
// One tween driving a point property along a path: a whole path or a part of it between two of its
// points, taking that part's share of the duration, eased, scaled in time, looped once or there and back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Tween/TweenPath.h"

namespace tween
{
// What the tween moves: the face reads the property once when the tween starts and writes it each step.
class TweenTarget
{
public:
    virtual ~TweenTarget() = default;
    virtual Vec3 Read() = 0;
    // `lookAt` is null unless the tween orients its target along the path.
    virtual void Write(Vec3 value, const Vec3* lookAt) = 0;
};

struct PathTweenSettings
{
    bool relative = false;     // shift the path so its first point lies on the value at start
    int lockPositionAxes = 0;  // AxisFlags taken from the value at start
    bool orientToPath = false;
    float lookAhead = 0.0001f; // fraction of the path, kept within 0.0001..0.9999
    bool speedBased = false;   // the duration argument is units per second
    int ease = 0;
    int loops = 1;             // plays; below 0 for ever
    int loopType = 0;          // 1: every other play runs backwards
    bool autoKill = false;     // killed as it completes
};

class PathTween
{
public:
    PathTween(int64_t targetKey, std::string property, TweenPath path, float durationOrSpeed,
              PathTweenSettings settings, std::unique_ptr<TweenTarget> target);

    int64_t TargetKey() const { return targetKey_; }
    const std::string& Property() const { return property_; }
    const TweenPath& Path() const { return path_; }

    // Restricts the tween to the path between points a and b (-1: the path's start, resp. end) and
    // rewinds it to the portion's start. False (nothing changed) when a point is not on the path.
    bool UsePartialPath(int a, int b);
    // The duration of the current portion, in the tween's own time.
    float PortionDuration() const;

    void Play() { paused_ = false; }
    void Pause() { paused_ = true; }
    void Kill() { killed_ = true; }
    bool IsPaused() const { return paused_; }
    bool IsKilled() const { return killed_; }
    bool IsComplete() const { return complete_; }
    // A rate that is negative or not finite stops the tween's time (0).
    void SetTimeScale(float scale);
    float TimeScale() const { return timeScale_; }
    float Elapsed() const { return elapsed_; }

    // Advances by `deltaTime` game seconds and writes the target; nothing while paused, killed or complete.
    void Step(float deltaTime);

    static float ClampLookAhead(float lookAhead);
    // Frame times summed in single precision fall a hair short of a whole duration; this much short counts as done.
    static constexpr float kTimeTolerance = 1e-4f;
    // The play count of a tween that loops for ever stops growing here (an even number).
    static constexpr int kPlaysKept = 1 << 30;

private:
    void Begin();
    void Apply(float progress);
    float FullDuration() const;

    int64_t targetKey_;
    std::string property_;
    TweenPath path_;
    float durationOrSpeed_;
    PathTweenSettings settings_;
    std::unique_ptr<TweenTarget> target_;
    // Where the last step's look-ups ended in the path's table: the next step starts its look-ups there.
    size_t positionSample_ = 0;
    size_t aheadSample_ = 0;
    float portionStart_ = 0.0f;
    float portionEnd_ = 0.0f;
    float elapsed_ = 0.0f;
    float timeScale_ = 1.0f;
    int playsDone_ = 0;
    bool begun_ = false;
    bool paused_ = false;
    bool killed_ = false;
    bool complete_ = false;
};
} // namespace tween
