#include "Tools/SampleBundle/SampleTutorialRoom.h"

#include <iterator>

#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleUIScene.h"

namespace sampletutorialroom
{
namespace
{
constexpr const char* kTutorialClasses[] = {"TutorialFishSpawner"};
constexpr int32_t kBehaviourClass = 114;
} // namespace

void AddTutorialScripts(SerializedFileWriter& file)
{
    sampleuiscene::AddUISceneScripts(file, kTutorialSpawnerScript, kTutorialClasses, std::size(kTutorialClasses));
}

std::vector<int32_t> TutorialMainDataIDs()
{
    return sampleuiscene::UISceneLocalIDRange(kTutorialSpawnerScript, kTutorialSpawnerScript);
}

void AddTutorialSpawner(sampletable::TableTree& tree)
{
    sampletable::TableNode& spawner = tree.Add("TutorialSpawner", nullptr);
    tree.With(spawner, kBehaviourClass, [](const sampletable::TableNode& owner) {
        return sampletable::TableToolkitBody(owner.gameObject, kTutorialSpawnerScript, "TutorialFishSpawner");
    });
}
} // namespace sampletutorialroom
