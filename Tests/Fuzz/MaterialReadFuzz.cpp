// libFuzzer target over the material reader: the input is a material body as stored in a serialized file. What
// was accepted is finished, queried and written back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Shaders/Material.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Object* object = Object::CreateObjectByClassID(Orvel::Material::kClassID, 0, kMemShader, kCreateObjectDefault);
    if (object == nullptr)
        return 0;
    Orvel::Material& material = *static_cast<Orvel::Material*>(object);
    const std::vector<UInt8> body(data, data + size);
    ReadObjectFromMemory(material, body, kNoTransferInstructionFlags);
    material.FinishLoad(4);
    // Component numbers from -1 to 5, so that refused ones are reached too.
    const int component = size > 0 ? int(data[size - 1] % 7) - 1 : 0;
    for (const auto& entry : material.GetSavedProperties().m_Colors)
    {
        material.GetColor(entry.first.index);
        material.SetColorIndexed(entry.first.index, component, entry.second.g);
    }
    for (const auto& entry : material.GetSavedProperties().m_TexEnvs)
        material.GetTexture(entry.first.index);
    material.GetEffectiveRenderQueue();
    std::vector<UInt8> written;
    WriteObjectToMemory(material, written, kNoTransferInstructionFlags);
    DeleteObjectImmediately(object);
    return 0;
}
