// A coroutine that yields Resources.UnloadUnusedAssets goes on only once the unloading is done.
#include <chrono>
#include <thread>

#include "Platform/Managed/Coroutine.h"
#include "Runtime/Player/PreloadManager.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Resources.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace unloadtest
{
class UnloadWaiter : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UnloadWaiter)
public:
    ORVEL_DECLARE_FIELD(m_Operation, managed::Ref<OrvelEngine::AsyncOperation>);
    static inline int s_Steps = 0;
    managed::Enumerator WaitForUnload()
    {
        s_Steps = 1;
        m_Operation = OrvelEngine::Resources::UnloadUnusedAssets();
        managed::Ref<OrvelEngine::AsyncOperation> operation = m_Operation;
        co_yield operation;
        s_Steps = 2;
    }
};
ORVEL_DEFINE_CLASS(UnloadWaiter, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "UnloadWaiter") {}
} // namespace unloadtest

namespace
{
using unloadtest::UnloadWaiter;

class UnloadUnusedAssetsYieldTest : public scripttest::ScriptComponentTest
{
};

TEST_F(UnloadUnusedAssetsYieldTest, TheCoroutineResumesWhenTheUnloadingIsDone)
{
    SetUnloadUnusedAssetsFunction(nullptr);  // the step only completes the operation
    Orvel::MonoBehaviour* behaviour = AddScript(UnloadWaiter::Class());
    managed::Ref<UnloadWaiter> script(reinterpret_cast<UnloadWaiter*>(behaviour->GetInstance()));
    UnloadWaiter::s_Steps = 0;
    script->StartCoroutine(script->WaitForUnload());
    EXPECT_EQ(UnloadWaiter::s_Steps, 1);
    ASSERT_NE(script->m_Operation, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (UnloadWaiter::s_Steps != 2 && std::chrono::steady_clock::now() < deadline)
    {
        GetPreloadManager().IntegrateBackgroundLoading();
        RunFrame();
        std::this_thread::yield();
    }
    EXPECT_EQ(UnloadWaiter::s_Steps, 2);
    StopPreloadThread();
}
} // namespace
