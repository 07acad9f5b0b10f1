#include "Tools/SampleBundle/SampleMotion.h"

#include <iterator>
#include <utility>
#include <vector>

#include "Game/Sample/SampleTweenPlaces.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplemotion
{
namespace
{
constexpr int32_t kMotionGameObjectClass = 1;
constexpr int32_t kMotionTransformClass = 4;
constexpr int32_t kMotionMeshRendererClass = 23;
constexpr int32_t kMotionMeshFilterClass = 33;
constexpr int32_t kMotionBehaviourClass = 114;
constexpr int32_t kMotionScriptClass = 115;
constexpr int32_t kMotionPingPong = 2;
constexpr int32_t kMotionSpeedTiming = 1;

// The registry stores no fields.
std::vector<uint8_t> MotionRegistryBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kRegistryScriptLocalID);
    return body.Bytes();
}

// The path's waypoints, straight lines and curve drawn as markers (gizmos draw nothing in the player).
std::vector<uint8_t> MotionPathBody(int32_t gameObject, const std::vector<int32_t>& waypoints)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kPathScriptLocalID);
    body.Int32(static_cast<int32_t>(waypoints.size()));
    for (int32_t waypoint : waypoints)
        body.PPtr(0, waypoint);
    body.Bool(true).Align().Bool(true).Align();
    body.Float(1).Float(0).Float(1).Float(0.5f);   // cube markers
    body.Float(1).Float(0.92f).Float(0).Float(0.5f); // sphere markers
    body.Float(1).Float(0.92f).Float(0).Float(0.5f); // curve
    body.Float(0.4f).Float(0.7f).Float(0.7f).Float(0.7f);
    return body.Bytes();
}

// A straight path walked at constant speed, there and back, begun at start; no waits, no messages.
std::vector<uint8_t> MotionMoverBody(int32_t gameObject, int32_t path)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kMoverScriptLocalID);
    body.PPtr(0, path).Int32(0);                                 // straight segments
    body.Bool(true).Align();                                     // begins on start
    body.Bool(false).Align().Bool(false).Align();                // no approach, open path
    body.Bool(false).Align().Bool(false).Align();                // keeps its facing, world positions
    body.Float(0).Float(0);                                      // look-ahead, height offset
    body.Int32(static_cast<int32_t>(std::size(kWaypointX)));     // no wait anywhere
    for (size_t i = 0; i < std::size(kWaypointX); ++i)
        body.Float(0);
    body.Int32(0);                                               // no waypoint messages
    body.Int32(kMotionSpeedTiming).Float(kMoverSpeed).Int32(0).Int32(kMotionPingPong);
    body.Int32(0).Int32(0).Bool(false).Align();                  // waypoints copied at start, point 0, forward
    body.Int32(0).Int32(0);                                      // no locks
    body.PPtr(0, 0).PPtr(0, 0).PPtr(0, 0).Bool(false).Align();   // no animation, no clips, clips played at once
    body.Int32(0).Bool(false).Align().Float(0);                  // random index, not waiting, base speed
    return body.Bytes();
}
} // namespace

void AddMovingSquare(SerializedFileWriter& file, int32_t id, const char* name, float x, float y, float z, int32_t sprite,
                     const std::vector<std::pair<int32_t, int32_t>>& moreComponents)
{
    std::vector<std::pair<int32_t, int32_t>> components = {{kMotionTransformClass, id + 1},
                                                           {kMotionMeshFilterClass, id + 2},
                                                           {kMotionMeshRendererClass, id + 3},
                                                           {kMotionBehaviourClass, id + 4}};
    components.insert(components.end(), moreComponents.begin(), moreComponents.end());
    file.AddObject(id + 0, kMotionGameObjectClass, samplesprites::GameObjectBodyWith(name, components));
    file.AddObject(id + 1, kMotionTransformClass, samplesprites::PlacedTransformBody(id + 0, x, y, z));
    file.AddObject(id + 2, kMotionMeshFilterClass, samplesprites::EmptyFilterBody(id + 0));
    file.AddObject(id + 3, kMotionMeshRendererClass,
                   samplesprites::UnlitRendererBody(id + 0, samplesprites::kFirstObjectLocalID + 1));
    file.AddObject(id + 4, kMotionBehaviourClass,
                   samplesprites::SpriteBody(id + 0, samplesprites::kCollectionLocalID, sprite, kMovingSide));
}

void AddMotionScripts(SerializedFileWriter& file)
{
    file.AddObject(kRegistryScriptLocalID, kMotionScriptClass, samplesprites::ToolkitScriptBody("WaypointRegistry"));
    file.AddObject(kPathScriptLocalID, kMotionScriptClass, samplesprites::ToolkitScriptBody("WaypointPath"));
    file.AddObject(kMoverScriptLocalID, kMotionScriptClass, samplesprites::ToolkitScriptBody("hoMove"));
}

void AddMotionObjects(SerializedFileWriter& file)
{
    const int32_t id = kFirstObjectLocalID;
    const samplegame::TweenPlaces& tween = samplegame::kSampleTweenPlaces;
    AddMovingSquare(file, id, "SampleTweened", tween.startX, tween.y, tween.distance, kMovingGreenSprite);
    // The registry (id + 5..7) and its child path (id + 8..10), whose waypoints follow (two IDs each).
    const int32_t registry = id + 5, path = id + 8, firstWaypoint = id + 11;
    static_assert(kPathLocalID == kFirstObjectLocalID + 8 + 2);
    std::vector<int32_t> waypointTransforms;
    for (size_t i = 0; i < std::size(kWaypointX); ++i)
        waypointTransforms.push_back(firstWaypoint + 2 * static_cast<int32_t>(i) + 1);
    file.AddObject(registry, kMotionGameObjectClass,
                   samplesprites::GameObjectBodyWith("SampleWaypoints", {{kMotionTransformClass, registry + 1},
                                                                         {kMotionBehaviourClass, registry + 2}}));
    file.AddObject(registry + 1, kMotionTransformClass, samplesprites::PlacedTransformBody(registry, 0, 0, 0, {path + 1}));
    file.AddObject(registry + 2, kMotionBehaviourClass, MotionRegistryBody(registry));
    file.AddObject(path, kMotionGameObjectClass,
                   samplesprites::GameObjectBodyWith("SamplePath", {{kMotionTransformClass, path + 1},
                                                                    {kMotionBehaviourClass, path + 2}}));
    file.AddObject(path + 1, kMotionTransformClass,
                   samplesprites::PlacedTransformBody(path, 0, 0, 0, waypointTransforms, registry + 1));
    file.AddObject(path + 2, kMotionBehaviourClass, MotionPathBody(path, waypointTransforms));
    for (size_t i = 0; i < std::size(kWaypointX); ++i)
    {
        const int32_t waypoint = firstWaypoint + 2 * static_cast<int32_t>(i);
        file.AddObject(waypoint, kMotionGameObjectClass,
                       samplesprites::GameObjectBodyWith("Waypoint", {{kMotionTransformClass, waypoint + 1}}));
        file.AddObject(waypoint + 1, kMotionTransformClass,
                       samplesprites::PlacedTransformBody(waypoint, kWaypointX[i], kWaypointY, kWaypointDistance, {},
                                                          path + 1));
    }
    // The mover (id + 19..24) stands on the first waypoint.
    const int32_t mover = firstWaypoint + 2 * static_cast<int32_t>(std::size(kWaypointX));
    AddMovingSquare(file, mover, "SampleMover", kWaypointX[0], kWaypointY, kWaypointDistance, kMovingBlueSprite,
                    {{kMotionBehaviourClass, mover + 5}});
    file.AddObject(mover + 5, kMotionBehaviourClass, MotionMoverBody(mover, path + 2));
}
} // namespace samplemotion
