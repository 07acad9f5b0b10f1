// libFuzzer target over sprite packer description texts: the bytes, as UTF-8 text, go through the runtime
// collection builder's packer reader with a small texture, and every sprite record it makes is checked to be
// a quad. Only managed exceptions (the integer parse errors the text can raise) may come out.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Metadata.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Texture2D.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Fuzz/FuzzScriptInput.h"
#include "Toolkits/Skrimkit/Sprites/skrimCollectionBuilder.h"


namespace
{
using managed::Ref;
using Skrimkit::skrimCollectionBuilder;
using Skrimkit::skrimCollectionSize;
using Skrimkit::skrimSpriteCollectionData;

Ref<OrvelEngine::Texture2D> s_Sheet;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    namespace fs = std::filesystem;
    const std::string folder = (fs::temp_directory_path() / ("packer-data-fuzz-" + std::to_string(getpid()))).string();
    fs::create_directories(fs::path(folder) / "Metadata");
    if (!managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat"))
        std::abort();
    const char* args[] = {""};
    if (!StartScripting(folder.c_str(), folder.c_str(), 1, args))
        std::abort();
    fs::remove_all(folder);
    MonoManager* manager = static_cast<MonoManager*>(
        Object::CreateObjectByClassID(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kMonoManager, manager);
    manager->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
    manager->FinishLoad(0);
    s_Sheet = managed::New<OrvelEngine::Texture2D>(8, 8);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Ref<System::String> text = System::String::New(std::string_view(reinterpret_cast<const char*>(data), size));
    try
    {
        Ref<skrimCollectionSize> sizing = skrimCollectionSize::ForPixelsPerMeter(100.0f);
        Ref<skrimSpriteCollectionData> made = skrimCollectionBuilder::CreateFromPackerData(sizing.Get(), text.Get(), s_Sheet.Get());
        if (made != nullptr)
        {
            for (int32_t i = 0; i < made->get_Count(); ++i)
                if ((*made->sprites)[i]->positions->get_Length() != 4)
                    std::abort();
            Ref<OrvelEngine::GameObject> holder = made->get_gameObject();
            OrvelEngine::Object::DestroyImmediate(made->material.Get());
            OrvelEngine::Object::DestroyImmediate(holder.Get());
        }
    }
    catch (const managed::ManagedException& exception)
    {
        StopOnMissingEngineCall(exception);
    }
    EndScriptFuzzInput();
    return 0;
}
