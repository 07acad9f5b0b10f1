// libFuzzer target over static sprite batches as bundles store them: the bytes are the stored fields of a
// batcher component, read through the script-field reader (behind a component header naming the batcher's
// script) into a component of a live game object with a mesh filter and renderer; then the batch builds (its
// upgrade, sort, render mesh and colliders). Only managed exceptions may come out. The scene plays, and the
// destructions the batcher asks for (its meshes, when it goes) run after each input, as at a frame's end. With
// STATIC_BATCH_FUZZ_SEEDS set to a folder, the start writes a seed there.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Metadata.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Fuzz/FuzzScriptInput.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Toolkits/Skrimkit/Batching/skrimStaticSpriteBatcher.h"

using namespace Orvel;

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Skrimkit::skrimBatchEntry;
using Skrimkit::skrimBatchEntryKind;
using Skrimkit::skrimStaticSpriteBatcher;

MonoScript* s_BatcherScript = nullptr;
// A stored component's bytes before its script's fields: game object, enabled flag, script, name.
std::vector<UInt8> s_Header;

template <class T>
T* CreateFuzzObject()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

GameObject* NewFuzzGameObject()
{
    GameObject* gameObject = CreateFuzzObject<GameObject>();
    Transform* transform = CreateFuzzObject<Transform>();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->AttachComponent(*CreateFuzzObject<MeshFilter>());
    gameObject->AttachComponent(*CreateFuzzObject<MeshRenderer>());
    gameObject->SetActive(true);
    return gameObject;
}

// The header naming the batcher's script (the bytes of a stored component up to its fields), and with
// STATIC_BATCH_FUZZ_SEEDS set, the fields of a format-1 batch of three entries (one empty) as a seed.
void PrepareHeader()
{
    GameObject* gameObject = NewFuzzGameObject();
    MonoBehaviour* bare = CreateFuzzObject<MonoBehaviour>();
    gameObject->AttachComponent(*bare);
    std::vector<UInt8> bareBytes;
    WriteObjectToMemory(*bare, bareBytes, kNoTransferInstructionFlags);
    MonoBehaviour* behaviour = CreateFuzzObject<MonoBehaviour>();
    behaviour->SetScript(s_BatcherScript->GetInstanceID());
    gameObject->AttachComponent(*behaviour);
    auto* batcher = static_cast<skrimStaticSpriteBatcher*>(behaviour->GetInstance());
    if (batcher == nullptr)
        std::abort();
    batcher->formatVersion = 1;
    batcher->entries = Array<skrimBatchEntry>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        Ref<skrimBatchEntry> entry = managed::New<skrimBatchEntry>();
        entry->spriteId = i == 1 ? -1 : 0;
        entry->parentIndex = i == 2 ? 0 : -1;
        entry->kind = i == 2 ? skrimBatchEntryKind::TiledSprite : skrimBatchEntryKind::Sprite;
        entry->localPosition = Vector3(float(i), 0, 0);
        entry->dimensions = Vector2(64, 32);
        (*batcher->entries)[i] = entry;
    }
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*behaviour, bytes, kNoTransferInstructionFlags);
    s_Header.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bareBytes.size()));
    if (const char* folder = std::getenv("STATIC_BATCH_FUZZ_SEEDS"))
    {
        std::ofstream file(std::string(folder) + "/batch", std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data() + bareBytes.size()),
                   static_cast<std::streamsize>(bytes.size() - bareBytes.size()));
    }
    DestroyObjectFully(gameObject, false);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    SetIsScenePlaying(true);
    SetGlobalManager(kDelayedCallManager, CreateFuzzObject<DelayedCallManager>());
    namespace fs = std::filesystem;
    const std::string folder =
        (fs::temp_directory_path() / ("static-batch-fuzz-" + std::to_string(getpid()))).string();
    fs::create_directories(fs::path(folder) / "Metadata");
    if (!managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat"))
        std::abort();
    const char* args[] = {""};
    if (!StartScripting(folder.c_str(), folder.c_str(), 1, args))
        std::abort();
    fs::remove_all(folder);
    MonoManager* manager = CreateFuzzObject<MonoManager>();
    SetGlobalManager(kMonoManager, manager);
    manager->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
    manager->FinishLoad(0);
    s_BatcherScript = CreateMonoScriptForClass(skrimStaticSpriteBatcher::Class());
    if (s_BatcherScript == nullptr)
        std::abort();
    PrepareHeader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<UInt8> body = s_Header;
    body.insert(body.end(), data, data + size);
    GameObject* gameObject = NewFuzzGameObject();
    MonoBehaviour* behaviour = CreateFuzzObject<MonoBehaviour>();
    ReadObjectFromMemory(*behaviour, body, kNoTransferInstructionFlags);
    gameObject->AttachComponent(*behaviour);
    behaviour->FinishLoad(0);
    Ref<System::Object> instance(static_cast<System::Object*>(behaviour->GetInstance()));
    if (auto* batcher = managed::As<skrimStaticSpriteBatcher>(instance.Get()))
    {
        try
        {
            batcher->Build();
        }
        catch (const managed::ManagedException& exception)
        {
            StopOnMissingEngineCall(exception);
        }
    }
    instance = nullptr;
    DestroyObjectFully(gameObject, false);
    GetDelayedCallManager()->Update(kRunAfterUpdate);
    EndScriptFuzzInput();
    return 0;
}
