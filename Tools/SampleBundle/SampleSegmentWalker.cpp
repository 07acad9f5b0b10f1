#include "Tools/SampleBundle/SampleSegmentWalker.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplesegmentwalker
{
namespace
{
constexpr int32_t kWalkerAnimationClipClass = 74;
constexpr int32_t kWalkerAnimationClass = 111;
constexpr int32_t kWalkerBehaviourClass = 114;
constexpr int32_t kWalkerScriptClass = 115;
constexpr int32_t kWalkerPingPong = 2;
constexpr int32_t kWalkerSpeedTiming = 1;
constexpr int32_t kWalkerLinearEase = 21;

// The walk squashes the square's height to 0.8 and back each half second, a step at the squash; the idle
// pulses its scale by a tenth over a second. Both loop.
constexpr const char* kWalkClipText = "wrap 2\nscale -\nkey 0 1 1 1\nkey 0.25 1 0.8 1\nkey 0.5 1 1 1\n"
                                      "event 0.25 OnWalkerStep\n";
constexpr const char* kIdleClipText = "wrap 2\nscale -\nkey 0 1 1 1\nkey 0.5 1.1 1.1 1\nkey 1 1 1 1\n";

// A legacy clip of that name, as the clip's writer stores it.
std::vector<uint8_t> WalkerClipBody(const char* name, const char* text)
{
    std::vector<uint8_t> body;
    std::string error;
    if (!AnimationClipFixtureBody(std::string("name ") + name + "\n" + text, body, error))
        fprintf(stderr, "orvel-sample-bundle: the walker's clip %s: %s\n", name, error.c_str());
    return body;
}

// Both clips, none played by itself: the walker plays them.
std::vector<uint8_t> WalkerAnimationBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.PPtr(0, 0);                                             // no default clip
    body.Int32(2).PPtr(0, kWalkClipLocalID).PPtr(0, kIdleClipLocalID);
    body.Int32(0);                                               // the clips' own wrap modes
    body.Bool(false).Bool(false).Align();                        // not played automatically, per frame
    body.Int32(0);                                               // always animated
    return body.Bytes();
}

// Walks the sample path in its own row at constant speed, there and back, begun at start; rests at the far end.
std::vector<uint8_t> WalkerBody(int32_t gameObject, int32_t animation)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kWalkerScriptLocalID);
    body.PPtr(0, samplemotion::kPathLocalID).Int32(0);           // from waypoint 0
    body.Bool(true).Align();                                     // begins on start
    body.Bool(false).Align().Bool(false).Align();                // placed on waypoint 0, keeps its facing
    body.Float(0).Float(kWalkerHeightOffset);                    // no turn time, its own row
    const int32_t count = static_cast<int32_t>(std::size(samplemotion::kWaypointX));
    body.Int32(count);
    for (int32_t i = 0; i < count; ++i)
        body.Float(i == count - 1 ? kFarEndWait : 0.0f);
    body.Int32(0);                                               // no waypoint messages
    body.Int32(kWalkerSpeedTiming).Float(kWalkerSpeed).Int32(kWalkerLinearEase).Int32(kWalkerPingPong);
    body.Int32(0).Bool(false).Align();                           // waypoints copied at start, forward
    body.Int32(0).Float(0).Float(0).Float(0);                    // no locked axis, start angles taken at start
    body.PPtr(0, animation).PPtr(0, kWalkClipLocalID).PPtr(0, kIdleClipLocalID);
    body.Bool(false).Align();                                    // clips played at once
    return body.Bytes();
}
} // namespace

void AddSegmentWalker(SerializedFileWriter& file)
{
    file.AddObject(kWalkerScriptLocalID, kWalkerScriptClass, samplesprites::ToolkitScriptBody("iMove"));
    file.AddObject(kWalkClipLocalID, kWalkerAnimationClipClass, WalkerClipBody(kWalkClipName, kWalkClipText));
    file.AddObject(kIdleClipLocalID, kWalkerAnimationClipClass, WalkerClipBody(kIdleClipName, kIdleClipText));
    // The square (id..id + 4), its animation component and the walker.
    const int32_t id = kFirstObjectLocalID, animation = id + 5, walker = id + 6;
    samplemotion::AddMovingSquare(file, id, "SampleWalker", samplemotion::kWaypointX[0], kWalkerY,
                                  samplemotion::kWaypointDistance, samplemotion::kMovingGreenSprite,
                                  {{kWalkerAnimationClass, animation}, {kWalkerBehaviourClass, walker},
                                   {kWalkerBehaviourClass, kStepsLocalID}});
    file.AddObject(animation, kWalkerAnimationClass, WalkerAnimationBody(id));
    file.AddObject(walker, kWalkerBehaviourClass, WalkerBody(id, animation));
}

void AddWalkerSteps(SerializedFileWriter& file)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, kFirstObjectLocalID, kStepsScriptLocalID);
    file.AddObject(kStepsLocalID, kWalkerBehaviourClass, body.Bytes());
    file.AddObject(kStepsScriptLocalID, kWalkerScriptClass, sampleuiscene::UISceneScriptBody("SampleWalkerSteps"));
}
} // namespace samplesegmentwalker
