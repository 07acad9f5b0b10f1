#include "Tests/Game/Panels/PanelTestSupport.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/MessageBoxParts.h"
#include "Game/Panels/PanelPaths.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/SceneRoot.h"
#include "Platform/Managed/Collector.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/ResourceManager.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/UILabel.h"

namespace paneltest
{
using managed::Ref;
using OrvelEngine::GameObject;

namespace
{
void NotePanelHandler(const char* handler)
{
    PanelTest::Noted().emplace_back(handler);
}

void ClearPanelStatics()
{
    MessageBox::instance = nullptr;
    WaitingPanel::instance = nullptr;
    SceneRoot::get_Instance()->UIRoot = nullptr;
}
} // namespace

std::vector<std::string>& PanelTest::Noted()
{
    static std::vector<std::string> noted;
    return noted;
}

void PanelTest::SetUp()
{
    ScriptComponentTest::SetUp();
    Noted().clear();
    HandlerCalls::SetSink(&NotePanelHandler);
    ClearPanelStatics();
    root = NewUIRoot();
}

void PanelTest::TearDown()
{
    HandlerCalls::SetSink(nullptr);
    ClearPanelStatics();
    root = nullptr;
    if (m_Resources != nullptr)
    {
        SetGlobalManager(kResourceManager, nullptr);
        DeleteObjectImmediately(m_Resources);
        m_Resources = nullptr;
    }
    managed::CollectGarbage();
    ScriptComponentTest::TearDown();
}

Ref<PexaRoot> PanelTest::NewUIRoot(bool withContainer)
{
    Ref<GameObject> rootObject = NewChild(nullptr, "UIRoot");
    Ref<PexaRoot> made = rootObject->AddComponent<PexaRoot>();
    if (withContainer)
    {
        NewChild(rootObject, PanelPaths::kContainer);
    }
    SceneRoot::get_Instance()->set_UIRoot(made);
    return made;
}

Ref<GameObject> PanelTest::NewChild(GameObject* parent, const char* name, bool active)
{
    Ref<GameObject> child = managed::New<GameObject>(System::String::New(name));
    if (parent != nullptr)
    {
        Ref<OrvelEngine::Transform> parentTransform = parent->get_transform();
        child->get_transform()->set_parent(parentTransform);
    }
    child->SetActive(active);
    return child;
}

ResourceManager& PanelTest::Resources()
{
    if (m_Resources == nullptr)
    {
        m_Resources = static_cast<ResourceManager*>(
            Object::CreateObjectByClassID(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kResourceManager, m_Resources);
    }
    return *m_Resources;
}

void PanelTest::AddPanelPrefab(const char* name, OrvelEngine::Object* prefab)
{
    AddResource(std::string(PanelPaths::kPrefabFolder) + name, prefab);
}

void PanelTest::AddResource(std::string path, OrvelEngine::Object* object)
{
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    Resources().GetContainer().erase(path);
    Resources().GetContainer().insert({path, PPtr<Object>(object->instanceID)});
}

Ref<GameObject> PanelTest::AddWaitingPrefab()
{
    Ref<GameObject> prefab = NewChild(nullptr, "WaitingPrefab", false);
    prefab->AddComponent<PexaPanel>();
    prefab->AddComponent<WaitingPanel>();
    AddPanelPrefab(WaitingPanel::kPrefabName, prefab);
    return prefab;
}

Ref<GameObject> PanelTest::AddMessageBoxPrefab(OrvelEngine::Vector3 okPosition)
{
    Ref<GameObject> prefab = NewChild(nullptr, "MessageBoxPrefab", false);
    prefab->AddComponent<PexaPanel>();
    prefab->AddComponent<MessageBox>();
    NewChild(prefab, MessageBoxParts::kTextLabel)->AddComponent<UILabel>();
    Ref<GameObject> ok = NewChild(prefab, MessageBoxParts::kOkButton);
    ok->get_transform()->set_localPosition(okPosition);
    NewChild(prefab, MessageBoxParts::kQuitButton);
    AddPanelPrefab(MessageBoxParts::kPrefabName, prefab);
    return prefab;
}

::testing::AssertionResult Near(OrvelEngine::Vector3 actual, OrvelEngine::Vector3 expected)
{
    if (std::fabs(actual.x - expected.x) <= 1e-4f && std::fabs(actual.y - expected.y) <= 1e-4f &&
        std::fabs(actual.z - expected.z) <= 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") against ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}
} // namespace paneltest
