#include "Tools/SampleBundle/SamplePeriphery.h"

#include <iterator>
#include <string>
#include <vector>

#include "Tools/SampleBundle/SampleParticles.h"
#include "Tools/SampleBundle/SampleSounds.h"
#include "Tools/SampleBundle/SampleTable.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleTableTree.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleperiphery
{
namespace
{
using sampletable::TableNode;
using sampletable::TableTree;

const char* const kPeripheryClasses[] = {"SamplePeripheryCycler", "TiltFromHeading"};
constexpr int32_t kPeripheryBehaviourClass = 114;
constexpr int32_t kPeripheryCameraClass = 20;
constexpr int32_t kPeripheryAudioSourceClass = 82;
constexpr int16_t kPeripheryMainCameraTag = 5;
// The level's own objects start above the main data's local IDs it refers to.
constexpr int32_t kPeripheryFirstLocalID = 20;
// The tone: the sound table's first short sound.
constexpr int32_t kToneClip = samplesounds::kFirstGameSoundLocalID + 1;
constexpr float kPeripheryClear[3] = {0.08f, 0.1f, 0.18f};
constexpr uint32_t kSparkColour = 0xff40d0ffu;

// The pool: named, verbose (its spawn and despawn lines show the level at work), no configured stocks.
std::vector<uint8_t> PeripheryPoolBody(const TableNode& owner)
{
    ObjectBodyWriter body;
    sampletable::AddTableBehaviourHeader(body, owner.gameObject, sampletable::kSpawnPoolScript);
    body.String(kPoolName);
    for (bool flag : {false, false, false, false, true})  // reset scale, inherit layer, keep parent, persist, verbose
        body.Bool(flag).Align();
    body.Int32(0);
    body.Float(300.0f);  // particle wait limit
    return body.Bytes();
}
} // namespace

void AddPeripheryScripts(SerializedFileWriter& file)
{
    sampleuiscene::AddUISceneScripts(file, kCyclerScript, kPeripheryClasses, std::size(kPeripheryClasses));
}

bool AddPeripheryLevel(SerializedFileWriter& file, int32_t mainDataFile)
{
    std::vector<int32_t> ids = sampletable::TableMainDataIDs();
    for (int32_t id : sampleuiscene::UISceneLocalIDRange(kCyclerScript, kLastPeripheryScript))
        ids.push_back(id);
    ids.push_back(kToneClip);
    const ObjectBodyExternalIDs mainData(ids, mainDataFile);
    TableTree tree;
    TableNode& camera = tree.Add("PeripheryCamera", nullptr, 0.0f, 100.0f, 0.0f);
    camera.euler = {90.0f, 0.0f, 0.0f};
    camera.tag = kPeripheryMainCameraTag;
    tree.With(camera, kPeripheryCameraClass,
              [](const TableNode& owner) { return sampletable::TableSceneCameraBody(owner.gameObject, 10.0f, kPeripheryClear); });

    // The templates the pool copies, under a switched-off holder: they are on themselves, so their copies are.
    TableNode& templates = tree.Add("PeripheryTemplates", nullptr);
    templates.active = false;
    TableNode& tone = tree.Add("Tone", &templates);
    tree.With(tone, kPeripheryAudioSourceClass,
              [](const TableNode& owner) { return samplesounds::AudioSourceBody(owner.gameObject, kToneClip, false, false, 0.0f); });
    TableNode& sparks = tree.Add("Sparks", &templates);
    sampleparticles::AddBurstParticles(tree, sparks, kSparkColour, 0.5f, 40);
    TableNode& marker = tree.Add("Marker", &templates);

    TableNode& pool = tree.Add(kPoolName, nullptr);
    tree.With(pool, kPeripheryBehaviourClass, PeripheryPoolBody);
    TableNode& tilted = tree.Add("Tilted", nullptr);
    tree.With(tilted, kPeripheryBehaviourClass, [](const TableNode& owner) {
        return sampletable::TableToolkitBody(owner.gameObject, kTiltScript, "TiltFromHeading");
    });
    TableNode& cycler = tree.Add("PeripheryCycler", nullptr);
    tree.With(cycler, kPeripheryBehaviourClass, [&pool, &tone, &sparks, &marker, &tilted](const TableNode& owner) {
        return sampletable::TableToolkitBody(
            owner.gameObject, kCyclerScript, "SamplePeripheryCycler",
            {{"pool", [&pool](ObjectBodyWriter& body) { body.PPtr(0, pool.Component(0)); }},
             {"tone", [&tone](ObjectBodyWriter& body) { body.PPtr(0, tone.Component(0)); }},
             {"sparks", [&sparks](ObjectBodyWriter& body) { body.PPtr(0, sparks.Component(0)); }},
             {"marker", [&marker](ObjectBodyWriter& body) { body.PPtr(0, marker.transform); }},
             {"tilted", [&tilted](ObjectBodyWriter& body) { body.PPtr(0, tilted.transform); }}});
    });
    tree.Write(file, kPeripheryFirstLocalID);
    return sampletable::TableBodiesComplete();
}
} // namespace sampleperiphery
