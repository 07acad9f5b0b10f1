// A stock's preload, at once or over frames, and its trimming routine.
#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/Pools/PoolTexts.h"
#include "Toolkits/Pools/PrefabStock.h"
#include "Toolkits/Pools/SpawnPool.h"

namespace PoolKit
{
using managed::Ref;
using OrvelEngine::Transform;
using System::String;
namespace texts = PoolTexts;

namespace
{
void PreloadWarn(std::string_view format, System::String* pool, System::String* prefab)
{
    Ref<String> line = bcl::Format(PoolText(format), pool, prefab);
    OrvelEngine::Debug::LogWarning(line.Get());
}
} // namespace

void PrefabStock::Preload()
{
    Ref<PrefabStock> keep(this);
    Ref<String> pool = OwnerName();
    if (AlreadyPreloaded)
    {
        // Written whatever the logging flags say.
        Ref<String> line = bcl::Format(PoolText(texts::kAlreadyPreloaded), pool, TemplateName());
        OrvelEngine::Debug::Log(line.Get());
        return;
    }
    if (!OrvelEngine::Object::op_Implicit(Template.Get()))
    {
        Ref<String> line = bcl::Format(PoolText(texts::kPreloadNoTemplate), pool, TemplateName());
        OrvelEngine::Debug::LogError(line.Get());
        return;
    }
    if (CapEnabled && PreloadCount > CapCount)
    {
        PreloadWarn(texts::kPreloadAboveCap, pool.Get(), TemplateName().Get());
        PreloadCount = CapCount;
    }
    if (TrimEnabled && PreloadCount > TrimAbove)
        PreloadWarn(texts::kPreloadAboveTrim, pool.Get(), TemplateName().Get());
    if (!PreloadSpread)
    {
        Quiet = true;
        while (get_TotalCount() < PreloadCount)
        {
            Ref<Transform> instance = CreateInstance();
            if (instance == nullptr)
                break;
            ReturnInstance(instance.Get(), false);
        }
        Quiet = false;
        return;
    }
    if (PreloadBatches > PreloadCount)
    {
        PreloadWarn(texts::kBatchesAbovePreload, pool.Get(), TemplateName().Get());
        PreloadBatches = PreloadCount;
    }
    Owner->StartCoroutine(PreloadOverFrames());
}

managed::Enumerator PrefabStock::PreloadOverFrames()
{
    co_yield managed::New<OrvelEngine::WaitForSeconds>(PreloadWaitSeconds);
    const int32_t amount = PreloadCount - get_TotalCount();
    if (amount < 1 || PreloadBatches <= 0)
        co_return;
    const int32_t batches = PreloadBatches;
    const int32_t perBatch = managed::Div(amount, batches);
    const int32_t remainder = managed::Rem(amount, batches);
    Quiet = true;
    for (int32_t batch = 0; batch < batches; ++batch)
    {
        const int32_t count = batch == batches - 1 ? perBatch + remainder : perBatch;
        for (int32_t i = 0; i < count; ++i)
        {
            Ref<Transform> instance = CreateInstance();
            if (instance != nullptr)
                ReturnInstance(instance.Get(), false);
            co_yield nullptr;
        }
        if (get_TotalCount() > PreloadCount)
            break;
    }
    Quiet = false;
}

managed::Enumerator PrefabStock::TrimSurplus()
{
    Ref<System::Object> interval = managed::Box(TrimIntervalSeconds);
    Log(texts::kTrimStart, interval.Get());
    co_yield managed::New<OrvelEngine::WaitForSeconds>(static_cast<float>(TrimIntervalSeconds));
    while (get_TotalCount() > TrimAbove)
    {
        for (int32_t i = 0; i < TrimPerPass && get_TotalCount() > TrimAbove; ++i)
        {
            if (Idle->get_Count() == 0)
            {
                Ref<System::Object> seconds = managed::Box(TrimIntervalSeconds);
                Log(texts::kTrimNoIdle, seconds.Get());
                break;
            }
            Ref<Transform> instance = Idle->get_Item(0);
            Idle->RemoveAt(0);
            if (OrvelEngine::Object::op_Implicit(instance.Get()))
            {
                Ref<OrvelEngine::GameObject> object = instance->get_gameObject();
                OrvelEngine::Object::Destroy(object.Get());
            }
            Ref<System::Object> above = managed::Box(TrimAbove);
            Ref<System::Object> total = managed::Box(get_TotalCount());
            Log(texts::kTrimmed, above.Get(), total.Get());
        }
        co_yield managed::New<OrvelEngine::WaitForSeconds>(static_cast<float>(TrimIntervalSeconds));
    }
    Log(texts::kTrimEnd);
    TrimRunning = false;
    co_yield nullptr;
}
} // namespace PoolKit
