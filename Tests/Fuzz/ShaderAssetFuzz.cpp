// libFuzzer target over the shader assets read from bundles: the first byte chooses the Shader body (read,
// then parsed as after loading) or the ScriptMapper body (read, then looked up by name); the rest is the body.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool mapper = (data[0] & 1) != 0;
    Object* object = Object::CreateObjectByClassID(mapper ? ScriptMapper::kClassID : Shader::kClassID, 0, kMemShader,
                                                   kCreateObjectDefault);
    if (object == nullptr)
        return 0;
    const std::vector<UInt8> body(data + 1, data + size);
    ReadObjectFromMemory(*object, body, kNoTransferInstructionFlags);
    if (mapper)
    {
        ScriptMapper* map = static_cast<ScriptMapper*>(object);
        for (const auto& entry : map->GetShaders().m_ObjectToName)
            map->FindShader(entry.second);
        map->FindShader(" Glossy");
    }
    else
    {
        // What was accepted must parse and answer its queries.
        Shader* shader = static_cast<Shader*>(object);
        shader->FinishLoad(0);
        shader->IsSupported();
        shader->FindDependency("AddPassShader");
    }
    std::vector<UInt8> written;
    WriteObjectToMemory(*object, written, kNoTransferInstructionFlags);
    DeleteObjectImmediately(object);
    return 0;
}
