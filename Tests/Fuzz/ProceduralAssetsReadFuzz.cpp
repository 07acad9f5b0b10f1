// libFuzzer target over the procedural classes read from arbitrary bytes: a package, a material and a texture,
// each read and then finished loading (the texture's baked bytes reach the upload only when they fit their
// parameters), the material linked to the texture and the package, then all destroyed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"
#include "Tests/Fuzz/FuzzDeviceLog.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Support/RecordingGfxDevice.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    static RecordingGfxDevice device;
    SetGfxDevice(&device);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClearDeviceLogAtEnd clearDeviceLog;
    const std::vector<UInt8> body(data, data + size);
    auto* archive = static_cast<SubstanceArchive*>(
        Object::CreateObjectByClassID(SubstanceArchive::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromMemory(*archive, body, 0);
    archive->FinishLoad(0);

    auto* texture = static_cast<ProceduralTexture*>(
        Object::CreateObjectByClassID(ProceduralTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromMemory(*texture, body, 0);
    texture->SetMaterialInstanceID(0);
    texture->FinishLoad(0);

    auto* material = static_cast<ProceduralMaterial*>(
        Object::CreateObjectByClassID(ProceduralMaterial::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromMemory(*material, body, 0);
    material->GetTextureReferences().assign(1, PPtr<ProceduralTexture>());
    material->GetTextureReferences()[0].SetInstanceID(texture->GetInstanceID());
    material->SetPackageInstanceID(archive->GetInstanceID());
    // No generation from here: the after-load resolves and queues at most.
    material->SetLoadingBehavior(0);
    material->FinishLoad(0);
    material->ResolveAlphaSources();

    DeleteObjectImmediately(material);
    DeleteObjectImmediately(texture);
    DeleteObjectImmediately(archive);
    return 0;
}
