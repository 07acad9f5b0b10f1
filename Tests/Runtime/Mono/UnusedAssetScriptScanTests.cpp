#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MonoTestSupport.h"
#include "Runtime/Mono/UnusedAssetScriptScan.h"
#include "Runtime/Objects/ScriptingWrapper.h"
#include "Runtime/Objects/UnusedAssetScriptingSlots.h"
#include "TestScripts.h"

namespace
{
managed::Ref<OrvelEngine::Object> Wrapper(int32_t instanceID)
{
    managed::Ref<OrvelEngine::Object> wrapper = managed::New<OrvelEngine::Object>();
    wrapper->instanceID = instanceID;
    return wrapper;
}

TEST(UnusedAssetScriptScan, ReportsEngineObjectsHeldByBehavioursAndStatics)
{
    monotest::Manager();
    InstallUnusedAssetScriptScan();
    const UnusedAssetScriptingSlots* slots = GetUnusedAssetScriptingSlots();
    ASSERT_NE(slots, nullptr);

    managed::Ref<Game::Holder> instance = managed::New<Game::Holder>();
    instance->m_Held = Wrapper(1234);
    Game::Holder::s_Held = Wrapper(5678);
    managed::Ref<OrvelEngine::Object> unreachable = Wrapper(999);
    Object* behaviour = Object::CreateObjectByClassID(monotest::MonoBehaviour::kClassID, 0, kMemBaseObject,
                                                      kCreateObjectDefault);
    behaviour->SetCachedScriptingObject(reinterpret_cast<ScriptingEngineObject*>(instance.Get()));

    std::vector<int32_t> marked;
    void* scan = slots->beginScan(
        1,
        [](void* user, const int32_t* ids, size_t count) {
            static_cast<std::vector<int32_t>*>(user)->insert(static_cast<std::vector<int32_t>*>(user)->end(), ids,
                                                            ids + count);
        },
        &marked);
    ASSERT_NE(scan, nullptr);
    slots->scanFromStatics(scan);
    slots->scanFromBehaviour(behaviour, scan);
    slots->endScan(scan);

    EXPECT_NE(std::find(marked.begin(), marked.end(), 1234), marked.end());
    EXPECT_NE(std::find(marked.begin(), marked.end(), 5678), marked.end());
    EXPECT_EQ(std::find(marked.begin(), marked.end(), 999), marked.end());

    behaviour->SetCachedScriptingObject(nullptr);
    DeleteObjectImmediately(behaviour);
    Game::Holder::s_Held = nullptr;
    SetUnusedAssetScriptingSlots(nullptr);
}
} // namespace
