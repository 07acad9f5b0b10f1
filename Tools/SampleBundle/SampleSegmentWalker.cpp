#include "Tools/SampleBundle/SampleSegmentWalker.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "Tools/SampleBundle/SampleSprites.h"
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

// An empty legacy clip of that name, as the clip's writer stores it.
std::vector<uint8_t> WalkerClipBody(const char* name)
{
    std::vector<uint8_t> body;
    std::string error;
    if (!AnimationClipFixtureBody(std::string("name ") + name + "\n", body, error))
        fprintf(stderr, "orvel-sample-bundle: the walker's clip %s: %s\n", name, error.c_str());
    return body;
}

std::vector<uint8_t> WalkerAnimationBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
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
    file.AddObject(kWalkClipLocalID, kWalkerAnimationClipClass, WalkerClipBody(kWalkClipName));
    file.AddObject(kIdleClipLocalID, kWalkerAnimationClipClass, WalkerClipBody(kIdleClipName));
    // The square (id..id + 4), its animation component and the walker.
    const int32_t id = kFirstObjectLocalID, animation = id + 5, walker = id + 6;
    samplemotion::AddMovingSquare(file, id, "SampleWalker", samplemotion::kWaypointX[0], kWalkerY,
                                  samplemotion::kWaypointDistance, samplemotion::kMovingGreenSprite,
                                  {{kWalkerAnimationClass, animation}, {kWalkerBehaviourClass, walker}});
    file.AddObject(animation, kWalkerAnimationClass, WalkerAnimationBody(id));
    file.AddObject(walker, kWalkerBehaviourClass, WalkerBody(id, animation));
}
} // namespace samplesegmentwalker
