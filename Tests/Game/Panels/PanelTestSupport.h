#pragma once
// Shared by the panel tests: the script component fixture with a level's UI root (its panel container
// under it) set on the scene root, a resources manager for panel prefabs, the panels' static instances
// cleared around each test, and the calls handlers note.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"

class ResourceManager;
class PexaRoot;

namespace paneltest
{
class PanelTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override;
    void TearDown() override;

    // A new UI root with the container path under it (or without the container), set on the scene root.
    managed::Ref<PexaRoot> NewUIRoot(bool withContainer = true);
    // A new game object under the parent (none: at the top), active or not.
    static managed::Ref<OrvelEngine::GameObject> NewChild(OrvelEngine::GameObject* parent, const char* name,
                                                        bool active = true);
    // Puts the object among the resources under the panel prefab folder at the name, or at the path.
    void AddPanelPrefab(const char* name, OrvelEngine::Object* prefab);
    void AddResource(std::string path, OrvelEngine::Object* object);
    // An inactive prefab of the waiting panel; an inactive prefab of the message box with its confirm button
    // at the local position.
    managed::Ref<OrvelEngine::GameObject> AddWaitingPrefab();
    managed::Ref<OrvelEngine::GameObject> AddMessageBoxPrefab(OrvelEngine::Vector3 okPosition);

    // The handlers noted since SetUp ("SoundManager.PlayEffect", ...).
    static std::vector<std::string>& Noted();

    managed::Ref<PexaRoot> root;

private:
    ResourceManager& Resources();
    ResourceManager* m_Resources = nullptr;
    pexatest::PexaScreenScope m_Screen{960, 640};
};

::testing::AssertionResult Near(OrvelEngine::Vector3 actual, OrvelEngine::Vector3 expected);
} // namespace paneltest
