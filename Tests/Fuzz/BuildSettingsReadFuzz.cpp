// libFuzzer target over stored sprite collection build settings: the bytes are the stored fields of the
// settings component, read through the script-field reader (behind a component header naming its script) into a
// component of a live game object; then the settings upgrade to the current format, and every source sprite is
// cloned, compared with its clone and its islands checked, and the entries asked about. Only managed exceptions
// may come out. With BUILD_SETTINGS_FUZZ_SEEDS set to a folder, the start writes a seed there.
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
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Fuzz/FuzzScriptInput.h"
#include "Toolkits/Skrimkit/Legacy/skrimSpriteCollection.h"

using namespace Orvel;

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Vector2;
using Skrimkit::skrimColliderIsland;
using Skrimkit::skrimSourceSprite;
using Skrimkit::skrimSpriteCollection;

MonoScript* s_SettingsScript = nullptr;
std::vector<UInt8> s_SettingsHeader;

template <class T>
T* NewSettingsObject()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

GameObject* NewSettingsHolder()
{
    GameObject* gameObject = NewSettingsObject<GameObject>();
    Transform* transform = NewSettingsObject<Transform>();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(true);
    return gameObject;
}

// The header naming the settings' script, and with BUILD_SETTINGS_FUZZ_SEEDS set, format-1 settings with two
// source sprites (one with an island) and one legacy reference as a seed.
void PrepareSettingsHeader()
{
    GameObject* gameObject = NewSettingsHolder();
    MonoBehaviour* bare = NewSettingsObject<MonoBehaviour>();
    gameObject->AttachComponent(*bare);
    std::vector<UInt8> bareBytes;
    WriteObjectToMemory(*bare, bareBytes, kNoTransferInstructionFlags);
    MonoBehaviour* behaviour = NewSettingsObject<MonoBehaviour>();
    behaviour->SetScript(s_SettingsScript->GetInstanceID());
    gameObject->AttachComponent(*behaviour);
    auto* settings = static_cast<skrimSpriteCollection*>(behaviour->GetInstance());
    if (settings == nullptr)
        std::abort();
    settings->formatVersion = 1;
    settings->sourceSprites = Array<skrimSourceSprite>::New(2);
    for (int32_t i = 0; i < 2; ++i)
        (*settings->sourceSprites)[i] = managed::New<skrimSourceSprite>();
    Ref<skrimColliderIsland> island = managed::New<skrimColliderIsland>();
    island->points = Array<Vector2>::New(3);
    (*settings->sourceSprites)[0]->islands = Array<skrimColliderIsland>::New(1);
    (*(*settings->sourceSprites)[0]->islands)[0] = island;
    settings->legacyReferences = Array<OrvelEngine::Object>::New(1);
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*behaviour, bytes, kNoTransferInstructionFlags);
    s_SettingsHeader.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bareBytes.size()));
    if (const char* folder = std::getenv("BUILD_SETTINGS_FUZZ_SEEDS"))
    {
        std::ofstream file(std::string(folder) + "/settings", std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data() + bareBytes.size()),
                   static_cast<std::streamsize>(bytes.size() - bareBytes.size()));
    }
    DestroyObjectFully(gameObject, false);
}

void RunSettings(skrimSpriteCollection* settings)
{
    settings->Upgrade();
    settings->get_HasMultipleEntries();
    Ref<Array<skrimSourceSprite>> sprites = settings->sourceSprites;
    if (sprites == nullptr)
        return;
    for (Ref<skrimSourceSprite> sprite : *sprites)
    {
        if (sprite == nullptr)
            continue;
        try
        {
            Ref<skrimSourceSprite> copy = sprite->Clone();
            copy->CompareTo(sprite.Get()); // stored NaNs make even a copy unequal: only the walk matters
            if (sprite->islands != nullptr)
                for (Ref<skrimColliderIsland> island : *sprite->islands)
                    if (island != nullptr)
                        island->IsValid();
        }
        catch (const managed::ManagedException& exception)
        {
            StopOnMissingEngineCall(exception);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    namespace fs = std::filesystem;
    const std::string folder = (fs::temp_directory_path() / ("build-settings-fuzz-" + std::to_string(getpid()))).string();
    fs::create_directories(fs::path(folder) / "Metadata");
    if (!managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat"))
        std::abort();
    const char* args[] = {""};
    if (!StartScripting(folder.c_str(), folder.c_str(), 1, args))
        std::abort();
    fs::remove_all(folder);
    MonoManager* manager = NewSettingsObject<MonoManager>();
    SetGlobalManager(kMonoManager, manager);
    manager->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
    manager->FinishLoad(0);
    s_SettingsScript = CreateMonoScriptForClass(skrimSpriteCollection::Class());
    if (s_SettingsScript == nullptr)
        std::abort();
    PrepareSettingsHeader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<UInt8> body = s_SettingsHeader;
    body.insert(body.end(), data, data + size);
    GameObject* gameObject = NewSettingsHolder();
    MonoBehaviour* behaviour = NewSettingsObject<MonoBehaviour>();
    ReadObjectFromMemory(*behaviour, body, kNoTransferInstructionFlags);
    gameObject->AttachComponent(*behaviour);
    behaviour->FinishLoad(0);
    Ref<System::Object> instance(static_cast<System::Object*>(behaviour->GetInstance()));
    if (auto* settings = managed::As<skrimSpriteCollection>(instance.Get()))
    {
        try
        {
            RunSettings(settings);
        }
        catch (const managed::ManagedException& exception)
        {
            StopOnMissingEngineCall(exception);
        }
    }
    instance = nullptr;
    DestroyObjectFully(gameObject, false);
    EndScriptFuzzInput();
    return 0;
}
