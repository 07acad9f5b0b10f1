#include "Toolkits/Skrimkit/Settings/skrimUpdateManager.h"

#include "ScriptAPI/GameObject.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using System::Collections::Generic::List;

ORVEL_DEFINE_CLASS(skrimUpdateManager, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimUpdateManager") {}

void skrimUpdateManager::Ctor()
{
    queue = managed::New<List<skrimTextMesh>>(64);
}

Ref<skrimUpdateManager> skrimUpdateManager::get_Instance()
{
    if (instance == nullptr || !OrvelEngine::Object::op_Implicit(instance.Get()))
    {
        instance = OrvelEngine::Object::FindObjectOfType<skrimUpdateManager>();
        if (instance == nullptr)
        {
            Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>("@skrimUpdateManager"_s);
            holder->set_hideFlags(3);
            instance = holder->AddComponent<skrimUpdateManager>();
            OrvelEngine::Object::DontDestroyOnLoad(holder.Get());
        }
    }
    return instance;
}

void skrimUpdateManager::QueueCommit(skrimTextMesh* textMesh)
{
    Ref<skrimUpdateManager> manager = get_Instance();
    manager->queue->Add(Ref<skrimTextMesh>(textMesh));
}

void skrimUpdateManager::FlushQueues()
{
    Ref<skrimUpdateManager> manager = get_Instance();
    manager->Flush();
}

void skrimUpdateManager::Flush()
{
    Ref<List<skrimTextMesh>> pending = queue;
    const int32_t count = pending->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<skrimTextMesh> textMesh = pending->get_Item(i);
        if (OrvelEngine::Object::op_Implicit(textMesh.Get()))
            textMesh->ApplyPendingChanges();
    }
    // Meshes queued by these commits wait for the next flush instead of being dropped.
    pending->RemoveRange(0, count);
}

managed::Enumerator skrimUpdateManager::Start()
{
    Flush();
    co_return;
}

void skrimUpdateManager::LateUpdate()
{
    Flush();
}

int32_t skrimUpdateManager::QueuedCount()
{
    return queue->get_Count();
}
} // namespace Skrimkit
