// libFuzzer target over an engine event's saved calls read from outside: the input is the script
// fields of a behaviour whose one field is an event (saved calls, then the event's type name). The
// behaviour is read, its event invoked (building the saved calls by reflection), marked as read
// again and invoked once more, then written back and destroyed. What the calls raise goes to the
// invoker, as the event's users see it; nothing else may fail.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Metadata.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "ScriptAPI/Events/EngineEvent.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Fuzz/FuzzScriptInput.h"

// Listeners for every saved-call mode.
class FuzzEventHolder : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(FuzzEventHolder)
public:
    ORVEL_DECLARE_FIELD(m_Signal, managed::Ref<OrvelEngine::Events::EngineEvent0>);
    void Ctor() { m_Signal = managed::New<OrvelEngine::Events::EngineEvent0>(); }
    ORVEL_DECLARE_METHOD(Heard, void());
    ORVEL_DECLARE_METHOD(HeardInt, void(int32_t value));
    ORVEL_DECLARE_METHOD(HeardFloat, void(float value));
    ORVEL_DECLARE_METHOD(HeardText, void(System::String* value));
    ORVEL_DECLARE_METHOD(HeardFlag, void(bool value));
    ORVEL_DECLARE_METHOD(HeardObject, void(OrvelEngine::Object* value));
};
ORVEL_DEFINE_CLASS(FuzzEventHolder, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "FuzzEventHolder") {}
void FuzzEventHolder::Heard() {}
void FuzzEventHolder::HeardInt(int32_t) {}
void FuzzEventHolder::HeardFloat(float) {}
void FuzzEventHolder::HeardText(System::String*) {}
void FuzzEventHolder::HeardFlag(bool) {}
void FuzzEventHolder::HeardObject(OrvelEngine::Object*) {}

using namespace Orvel;

namespace
{
template <class T>
T* Create()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

MonoScript* s_HolderScript = nullptr;

void InvokeHolderEvent(MonoBehaviour& behaviour, bool markRead)
{
    managed::Ref<FuzzEventHolder> holder(reinterpret_cast<FuzzEventHolder*>(ScriptingWrapperFor(&behaviour)));
    if (holder == nullptr || holder->m_Signal == nullptr)
        return;
    try
    {
        if (markRead)
            holder->m_Signal->OnAfterDeserialize();
        holder->m_Signal->Invoke();
    }
    catch (const managed::ManagedException& exception)
    {
        StopOnMissingEngineCall(exception);
        // Raised to the invoker: a listener's failure, or a saved call that reflection refused.
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    namespace fs = std::filesystem;
    const std::string folder =
        (fs::temp_directory_path() / ("engine-event-fuzz-" + std::to_string(getpid()))).string();
    fs::create_directories(fs::path(folder) / "Metadata");
    if (!managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat"))
        std::abort();
    const char* args[] = {""};
    if (!StartScripting(folder.c_str(), folder.c_str(), 1, args))
        std::abort();
    fs::remove_all(folder);
    MonoManager* manager = Create<MonoManager>();
    SetGlobalManager(kMonoManager, manager);
    manager->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp.dll"});
    manager->FinishLoad(0);
    s_HolderScript = CreateMonoScriptForClass(FuzzEventHolder::Class());
    if (s_HolderScript == nullptr)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GameObject* gameObject = Create<GameObject>();
    Transform* transform = Create<Transform>();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(true);
    MonoBehaviour* behaviour = Create<MonoBehaviour>();
    gameObject->AttachComponent(*behaviour);
    behaviour->SetScript(s_HolderScript->GetInstanceID());

    // The behaviour's own part as written in memory, then the input as its script fields.
    std::vector<UInt8> body;
    WriteObjectToMemory(*behaviour, body, kNoTransferInstructionFlags);
    managed::Ref<FuzzEventHolder> fresh(reinterpret_cast<FuzzEventHolder*>(ScriptingWrapperFor(behaviour)));
    std::vector<UInt8> ownPart;
    if (fresh != nullptr && fresh->m_Signal != nullptr)
    {
        // Everything before the event's fields: the written body less an empty event's bytes.
        const size_t emptyEvent = 4 + 4 + ((std::string("OrvelEngine.Events.EngineEvent").size() + 3) & ~size_t(3));
        if (body.size() >= emptyEvent)
            ownPart.assign(body.begin(), body.end() - static_cast<std::ptrdiff_t>(emptyEvent));
    }
    fresh = nullptr;
    ownPart.insert(ownPart.end(), data, data + size);
    ReadObjectFromMemory(*behaviour, ownPart, kNoTransferInstructionFlags);
    InvokeHolderEvent(*behaviour, false);
    InvokeHolderEvent(*behaviour, true);
    std::vector<UInt8> written;
    WriteObjectToMemory(*behaviour, written, kNoTransferInstructionFlags);
    DestroyObjectFully(gameObject, false);
    EndScriptFuzzInput();
    return 0;
}
