#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "CollectTestClasses.h"
#include "Runtime/Objects/UnusedAssetScriptingSlots.h"
#include "Runtime/Player/CollectUnusedAssets.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

using namespace collecttest;
using Orvel::GameObject;
using Orvel::Transform;

namespace
{
std::string s_Console;
std::vector<std::string> s_Errors;

int CaptureConsole(int, const char* format, va_list args)
{
    char buffer[1024];
    vsnprintf(buffer, sizeof(buffer), format, args);
    s_Console += buffer;
    return 0;
}

void CaptureErrors(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                   uint32_t mode, int32_t)
{
    if ((mode & LogModeError) != 0)
        s_Errors.push_back(message);
}

// A stand-in for the managed runtime: what each behaviour's managed instance holds, what the static
// fields hold, and the behaviours whose unload handler ran.
struct FakeScripts
{
    std::map<int32_t, std::vector<int32_t>> heldByBehaviour;
    std::vector<int32_t> heldByStatics;
    std::vector<int32_t> prepared;
    ScriptLivenessMarkFunction mark = nullptr;
    void* markUser = nullptr;
    bool scanEnded = false;
};
FakeScripts* s_Scripts = nullptr;

const UnusedAssetScriptingSlots kFakeSlots = {
    [](size_t, ScriptLivenessMarkFunction mark, void* user) -> void* {
        s_Scripts->mark = mark;
        s_Scripts->markUser = user;
        return s_Scripts;
    },
    [](Object* behaviour, void*) {
        const std::vector<int32_t>& held = s_Scripts->heldByBehaviour[behaviour->GetInstanceID()];
        s_Scripts->mark(s_Scripts->markUser, held.data(), held.size());
    },
    [](void*) { s_Scripts->mark(s_Scripts->markUser, s_Scripts->heldByStatics.data(), s_Scripts->heldByStatics.size()); },
    [](void*) { s_Scripts->scanEnded = true; },
    [](Object* behaviour) { return static_cast<MonoBehaviour*>(behaviour)->m_Script.GetInstanceID(); },
    [](Object* behaviour) { s_Scripts->prepared.push_back(behaviour->GetInstanceID()); },
};

class CollectUnusedAssetsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetConsolePrintHook(&CaptureConsole);
        SetLogPreprocessHook(&CaptureErrors);
        CollectUnusedAssets(true);  // starts from what earlier tests left
        s_Console.clear();
        s_Errors.clear();
    }
    void TearDown() override
    {
        SetUnusedAssetScriptingSlots(nullptr);
        s_Scripts = nullptr;
        std::vector<Object*> objects;
        Object::ListObjectsOfClass(GameObject::kClassID, &objects, false);
        Object::ListObjectsOfClass(Orvel::Component::kClassID, &objects, false);
        for (Object* object : objects)
            DeleteObjectImmediately(object);
        CollectUnusedAssets(true);
        SetConsolePrintHook(nullptr);
        SetLogPreprocessHook(nullptr);
    }

    // A persistent object under the given ID (as read from a file), or a run-time one for 0.
    template <class T>
    T* Make(int32_t persistentID = 0)
    {
        Object* object = Object::CreateObjectByClassID(T::kClassID, persistentID, kMemBaseObject, kCreateObjectDefault);
        if (persistentID != 0)
            object->SetIsPersistent(true);
        return static_cast<T*>(object);
    }

    // A game object in the scene with a transform and the component.
    GameObject* InScene(Orvel::Component* component, int32_t persistentID = 0)
    {
        GameObject* gameObject = Make<GameObject>(persistentID);
        gameObject->AttachComponent(*Make<Transform>(persistentID != 0 ? persistentID + 2 : 0));
        if (component != nullptr)
            gameObject->AttachComponent(*component);
        return gameObject;
    }

    static bool Alive(int32_t id) { return Object::FindLoadedObject(id) != nullptr; }
};

// The same graphs with small IDs (flat index) and with IDs above 63999 (hash map only).
class CollectUnusedAssetsIDsTest : public CollectUnusedAssetsTest, public testing::WithParamInterface<int32_t>
{
};

TEST_P(CollectUnusedAssetsIDsTest, AssetsLiveExactlyWhileSomethingReachesThem)
{
    const int32_t base = GetParam();
    // An unused material and its texture go together.
    Texture2D* unusedTexture = Make<Texture2D>(base + 2);
    Material* unusedMaterial = Make<Material>(base + 4);
    unusedMaterial->m_MainTex = unusedTexture;
    // A renderer in the scene keeps its material and, through it, the texture.
    Texture2D* usedTexture = Make<Texture2D>(base + 6);
    Material* usedMaterial = Make<Material>(base + 8);
    usedMaterial->m_MainTex = usedTexture;
    MeshRenderer* renderer = Make<MeshRenderer>();
    renderer->m_Materials.push_back(PPtr<Object>(usedMaterial));
    InScene(renderer);
    // Hide flag 4 keeps the object and what it references.
    Texture2D* keptTexture = Make<Texture2D>(base + 10);
    Material* keptMaterial = Make<Material>(base + 12);
    keptMaterial->m_MainTex = keptTexture;
    keptMaterial->SetHideFlags(4);
    // Assets listed only by an asset bundle go; the bundle stays.
    Texture2D* bundled = Make<Texture2D>(base + 14);
    AssetBundle* bundle = Make<AssetBundle>(base + 16);
    bundle->m_PreloadTable.push_back(PPtr<Object>(bundled));
    // A prefab from a file that nothing references goes, game object and transform alike.
    GameObject* prefab = InScene(nullptr, base + 18);
    const int32_t prefabTransform = base + 20;
    // A scene game object stays although nothing references it.
    GameObject* sceneObject = InScene(nullptr);

    const std::vector<int32_t> gone = {unusedTexture->GetInstanceID(), unusedMaterial->GetInstanceID(),
                                       bundled->GetInstanceID(), prefab->GetInstanceID(), prefabTransform};
    const std::vector<int32_t> kept = {usedTexture->GetInstanceID(), usedMaterial->GetInstanceID(),
                                       renderer->GetInstanceID(),    keptTexture->GetInstanceID(),
                                       keptMaterial->GetInstanceID(), bundle->GetInstanceID(),
                                       sceneObject->GetInstanceID()};
    CollectUnusedAssets(true);
    for (int32_t id : gone)
        EXPECT_FALSE(Alive(id)) << id;
    for (int32_t id : kept)
        EXPECT_TRUE(Alive(id)) << id;
    EXPECT_TRUE(s_Errors.empty());
}

INSTANTIATE_TEST_SUITE_P(SmallAndLargeIDs, CollectUnusedAssetsIDsTest, testing::Values(1000, 70000));

TEST_F(CollectUnusedAssetsTest, ScriptHeldObjectsSurviveThroughTheManagedWalk)
{
    FakeScripts scripts;
    s_Scripts = &scripts;
    SetUnusedAssetScriptingSlots(&kFakeSlots);

    MonoScript* script = Make<MonoScript>(2002);
    MonoBehaviour* behaviour = Make<MonoBehaviour>();
    behaviour->m_Script = script;
    InScene(behaviour);
    Texture2D* heldByField = Make<Texture2D>();
    Texture2D* heldByStatic = Make<Texture2D>(2004);
    const int32_t unreferencedID = Make<Texture2D>()->GetInstanceID();
    scripts.heldByBehaviour[behaviour->GetInstanceID()] = {heldByField->GetInstanceID()};
    scripts.heldByStatics = {heldByStatic->GetInstanceID()};
    // A run-time behaviour with no game object that nothing references goes, its handler run first.
    MonoBehaviour* loose = Make<MonoBehaviour>();
    const int32_t looseID = loose->GetInstanceID();

    CollectUnusedAssets(true);
    EXPECT_TRUE(Alive(script->GetInstanceID()));
    EXPECT_TRUE(Alive(heldByField->GetInstanceID()));
    EXPECT_TRUE(Alive(heldByStatic->GetInstanceID()));
    EXPECT_FALSE(Alive(unreferencedID));
    EXPECT_FALSE(Alive(looseID));
    EXPECT_EQ(scripts.prepared, std::vector<int32_t>{looseID});
    EXPECT_TRUE(scripts.scanEnded);
}

TEST_F(CollectUnusedAssetsTest, ObjectsLoadedWhileMarkingAreReportedAndLeftAlone)
{
    static int32_t s_LoadedID = 0;
    static const UnusedAssetScriptingSlots kLoadingSlots = {
        [](size_t, ScriptLivenessMarkFunction, void*) -> void* { return &s_LoadedID; },
        nullptr,
        [](void*) {
            s_LoadedID = Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault)
                             ->GetInstanceID();
        },
        nullptr,
        nullptr,
        nullptr,
    };
    SetUnusedAssetScriptingSlots(&kLoadingSlots);
    const int32_t unusedID = Make<Texture2D>()->GetInstanceID();
    CollectUnusedAssets(true);
    EXPECT_FALSE(Alive(unusedID));
    EXPECT_TRUE(Alive(s_LoadedID));
    EXPECT_EQ(s_Errors, std::vector<std::string>{"UnloadUnusedAssets incorrect caused some assets to load. This can "
                                                 "easily cause deadlocks or crashes."});
}

TEST_F(CollectUnusedAssetsTest, PrintsTheTwoConsoleLines)
{
    CollectUnusedAssets(true);
    const std::string nothing = "\nUnloading 0 unused Assets to reduce memory usage. Loaded Objects now: ";
    EXPECT_EQ(s_Console.compare(0, nothing.size(), nothing), 0) << s_Console;

    Material* material = Make<Material>(3002);
    material->m_MainTex = Make<Texture2D>(3004);
    const std::string before = s_Console;
    s_Console.clear();
    CollectUnusedAssets(true);
    const size_t loaded = std::stoul(before.substr(nothing.size()));
    char expected[128];
    snprintf(expected, sizeof(expected),
             "\nUnloading 2 unused Assets to reduce memory usage. Loaded Objects now: %zu.\nTotal: ", loaded);
    EXPECT_EQ(s_Console.compare(0, strlen(expected), expected), 0) << s_Console;
    float total = 0, live = 0, mapping = 0, mark = 0, destroy = 0;
    const char* timings = s_Console.c_str() + strlen(expected) - strlen("Total: ");
    EXPECT_EQ(sscanf(timings,
                     "Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  "
                     "DeleteObjects: %f ms)",
                     &total, &live, &mapping, &mark, &destroy),
              5)
        << s_Console;
    EXPECT_EQ(s_Console.substr(s_Console.size() - 5), "ms)\n\n");
    EXPECT_GE(total, mark);
}

TEST_F(CollectUnusedAssetsTest, LongReferenceChainsAreMarkedWithoutRecursion)
{
    // A chain of materials each referencing the next, held by a scene renderer.
    MeshRenderer* renderer = Make<MeshRenderer>();
    InScene(renderer);
    Material* previous = Make<Material>();
    renderer->m_Materials.push_back(PPtr<Object>(previous));
    std::vector<int32_t> chain = {previous->GetInstanceID()};
    for (int i = 0; i < 20000; ++i)
    {
        Material* next = Make<Material>();
        previous->m_MainTex = next;
        previous = next;
        chain.push_back(next->GetInstanceID());
    }
    CollectUnusedAssets(true);
    for (int32_t id : chain)
        ASSERT_TRUE(Alive(id));
}
} // namespace
