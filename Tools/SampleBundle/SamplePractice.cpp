#include "Tools/SampleBundle/SamplePractice.h"

#include <string>
#include <vector>

#include "Tools/SampleBundle/SampleAtlas.h"
#include "Tools/SampleBundle/SampleDecorFish.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleTableFish.h"
#include "Tools/SampleBundle/SampleTableSprites.h"
#include "Tools/SampleBundle/SampleTutorialRoom.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace sampletable
{
namespace
{
constexpr int32_t kPracticeBehaviourClass = 114;
constexpr int32_t kPracticeSequenceRepeats = 4;
// The ring lies in the play area's top-left corner, a little above the fish.
constexpr float kRingX = -44.0f, kRingY = 2.0f, kRingZ = 20.0f, kRingSize = 8.0f;
} // namespace

void AddPracticeContent(TableTree& tree, TableNode& uiRoot)
{
    // Sequence 1's lanes: three straight paths across the sea, one above the other.
    TableNode& lanes = tree.Add("PracticeSequence1", nullptr);
    std::vector<const TableNode*> paths;
    for (int32_t lane = 0; lane < 3; ++lane)
    {
        const float z = -12.0f + 12.0f * float(lane);
        paths.push_back(&AddTableWaypointPath(tree, lanes, "Lane" + std::to_string(lane), {{-70.0f, z}, {0.0f, z}, {70.0f, z}}));
    }
    TableNode& spawner = tree.Add("PracticeSpawner", nullptr);
    tree.With(spawner, kPracticeBehaviourClass, [paths](const TableNode& owner) {
        return TableScriptBody(owner.gameObject, kTimedSpawnerScript,
                               {{"sequence1Paths", [paths](ObjectBodyWriter& body) {
                                     body.Int32(static_cast<int32_t>(paths.size()));
                                     for (const TableNode* path : paths)
                                         body.PPtr(0, path->Component(0));
                                 }},
                                {"sequence2Paths", [](ObjectBodyWriter& body) { body.Int32(0); }},
                                {"sequence1Repeats", samplescript::Int(kPracticeSequenceRepeats)},
                                {"sequence2Repeats", samplescript::Int(0)}});
    });
    TableNode& corner = tree.Add("SpinnerRing", nullptr, kRingX, kRingY, kRingZ);
    TableNode& ring = AddToolkitSprite(tree, corner, "Ring", "trio_mark", {1.0f, 0.85f, 0.3f}, kRingSize, kRingSize);
    tree.With(ring, kPracticeBehaviourClass,
              [](const TableNode& owner) { return TableScriptBody(owner.gameObject, kSpinnerScript); });
    // The gauge: a bar filled from the left, its driver's fill set by name from a looping tween.
    TableNode& gauge = tree.Add("PracticeGauge", &uiRoot, kPracticeGaugeX, kPracticeGaugeY, 0.0f);
    tree.With(gauge, kPracticeBehaviourClass, [](const TableNode& owner) {
        sampleuiscene::UISceneSprite bar{"Button", kPracticeGaugeWidth, kPracticeGaugeHeight, 30, {1.0f, 0.8f, 0.2f}, false};
        bar.filled = true;
        bar.fillShape = 0;
        bar.fillAmount = 0.0f;
        return sampleuiscene::UISceneSpriteBody(owner.gameObject, sampleatlas::kAtlasLocalID, bar);
    });
    tree.With(gauge, kPracticeBehaviourClass,
              [](const TableNode& owner) { return TableScriptBody(owner.gameObject, kFillDriverScript); });
    // The decorative fish: thirty paths and the random spawner, started before the start-up script asks it for fish.
    AddDecorFishPaths(tree);
    TableNode& decor = tree.Add("DecorSpawner", nullptr);
    tree.With(decor, kPracticeBehaviourClass,
              [](const TableNode& owner) { return TableScriptBody(owner.gameObject, kRandomSpawnerScript); });
    sampletutorialroom::AddTutorialSpawner(tree);
    TableNode& start = tree.Add("PracticeStart", nullptr);
    tree.With(start, kPracticeBehaviourClass, [&spawner, &ring, &gauge](const TableNode& owner) {
        const int32_t spinner = ring.Component(ring.components.size() - 1);
        return TableScriptBody(owner.gameObject, kPracticeStartScript,
                               {{"spawner", [&spawner](ObjectBodyWriter& body) { body.PPtr(0, spawner.Component(0)); }},
                                {"spinner", [spinner](ObjectBodyWriter& body) { body.PPtr(0, spinner); }},
                                {"gauge", [&gauge](ObjectBodyWriter& body) { body.PPtr(0, gauge.Component(1)); }}});
    });
}
} // namespace sampletable
