#include "Tools/SampleBundle/SamplePool.h"

#include <utility>
#include <vector>

#include "Tools/SampleBundle/SampleSceneDecor.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplepool
{
namespace
{
constexpr int32_t kPoolGameObjectClass = 1;
constexpr int32_t kPoolTransformClass = 4;
constexpr int32_t kPoolBehaviourClass = 114;
constexpr int32_t kPoolScriptClass = 115;

std::vector<uint8_t> PoolScriptBody(const char* className, const char* assembly)
{
    ObjectBodyWriter body;
    body.String(className).Int32(0).UInt32Value(0).String(className).String("").String(assembly);
    body.Bool(false);
    return body.Bytes();
}

// A game object on layer 0 with its components as (class ID, local ID) pairs.
std::vector<uint8_t> PoolGameObjectBody(const char* name, const std::vector<std::pair<int32_t, int32_t>>& components,
                                        bool active)
{
    ObjectBodyWriter body;
    body.Int32(static_cast<int32_t>(components.size()));
    for (const auto& [classID, pathID] : components)
        body.Int32(classID).PPtr(0, pathID);
    body.UInt32Value(0).String(name).Int16(0).Bool(active);
    return body.Bytes();
}

// A configured stock of a template preloading at once, no cap, no trimming.
void AddPoolStock(ObjectBodyWriter& body, int32_t templateTransform, int32_t preload)
{
    body.PPtr(0, templateTransform).Int32(preload);             // template, preload count
    body.Bool(false).Align().Int32(2).Float(0.0f);               // at once (batches, wait unused)
    body.Bool(false).Align().Int32(100).Bool(false).Align();     // no cap
    body.Bool(false).Align().Int32(50).Int32(60).Int32(5);       // no trimming
    body.Bool(false).Align().Bool(false).Align();                // stock not verbose, not preloaded yet
}

// The pool: its name derived from the object's, verbose, two configured stocks: the template "Spark" and the
// scene behaviours' "Bubble".
std::vector<uint8_t> PoolBody(int32_t gameObject, int32_t templateTransform)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kPoolScriptLocalID);
    body.String("");                                             // name: from the object
    for (bool flag : {false, false, false, false, true})         // reset scale, inherit layer, keep parent,
        body.Bool(flag).Align();                                 // persist across scenes, verbose
    body.Int32(2);                                               // two configured stocks
    AddPoolStock(body, templateTransform, kPreloadCount);
    AddPoolStock(body, samplescenedecor::kBubbleTransformLocalID, kBubblePreloadCount);
    body.Float(300.0f);                                          // particle wait limit
    return body.Bytes();
}

std::vector<uint8_t> CyclerBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kCyclerScriptLocalID);
    body.String("SampleSparks").String("Spark").Int32(2);       // pool, prefab, most out at once
    return body.Bytes();
}
} // namespace

void AddPoolObjects(SerializedFileWriter& file)
{
    file.AddObject(kPoolScriptLocalID, kPoolScriptClass, PoolScriptBody("SpawnPool", "Assembly-CSharp-firstpass.dll"));
    file.AddObject(kCyclerScriptLocalID, kPoolScriptClass, PoolScriptBody("SamplePoolCycler", "Assembly-CSharp.dll"));
    const int32_t id = kFirstObjectLocalID;
    // "SampleSparksPool" (702..705) at the origin with the pool and the cycler.
    file.AddObject(id + 0, kPoolGameObjectClass,
                   PoolGameObjectBody("SampleSparksPool",
                                      {{kPoolTransformClass, id + 1}, {kPoolBehaviourClass, id + 2}, {kPoolBehaviourClass, id + 3}},
                                      true));
    file.AddObject(id + 1, kPoolTransformClass, TransformBody(id + 0, {}, 0));
    file.AddObject(id + 2, kPoolBehaviourClass, PoolBody(id + 0, id + 5));
    file.AddObject(id + 3, kPoolBehaviourClass, CyclerBody(id + 0));
    // The template "Spark" (706..707), inactive: only its copies take part in the level.
    file.AddObject(id + 4, kPoolGameObjectClass, PoolGameObjectBody("Spark", {{kPoolTransformClass, id + 5}}, false));
    file.AddObject(id + 5, kPoolTransformClass, TransformBody(id + 4, {}, 0));
}
} // namespace samplepool
