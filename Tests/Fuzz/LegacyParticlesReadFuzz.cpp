// libFuzzer target over the legacy particle components a level file carries on one game object. The input is a
// shape byte (even: ellipsoid emitter, odd: mesh emitter), then three parts each led by a 16-bit length (the
// emitter, the animator, the renderer) and the rest (the world collider). Each is read and checked and its type
// tree built; attached to an active game object they finish loading, the emitter runs ten frames with its
// partners, the renderer draws on the recording device under a camera, and everything is written back and
// destroyed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Fuzz/FuzzDeviceLog.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace Orvel;

namespace
{
template <class T>
T* LegacyFuzzCreate()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

// The next part: a 16-bit length (cut to what is left) and its bytes.
std::vector<UInt8> LegacyFuzzPart(const uint8_t*& data, size_t& size)
{
    if (size < 2)
        return {};
    size_t length = size_t(data[0]) | (size_t(data[1]) << 8);
    data += 2;
    size -= 2;
    length = length < size ? length : size;
    std::vector<UInt8> part(data, data + length);
    data += length;
    size -= length;
    return part;
}

template <class T>
T* LegacyFuzzRead(const std::vector<UInt8>& body, TypeTree& tree)
{
    T* object = LegacyFuzzCreate<T>();
    ReadObjectFromMemory(*object, body, kNoTransferInstructionFlags);
    object->CheckConsistency();
    BuildTypeTree(*object, tree, kNoTransferInstructionFlags);
    return object;
}

Camera* s_LegacyFuzzCamera = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    CreateMessageHandlerTable();
    BuildMessageHandlerTable();
    SetGfxDevice(new RecordingGfxDevice());
    GameObject* cameraObject = LegacyFuzzCreate<GameObject>();
    cameraObject->AttachComponent(*LegacyFuzzCreate<Transform>());
    s_LegacyFuzzCamera = LegacyFuzzCreate<Camera>();
    cameraObject->AttachComponent(*s_LegacyFuzzCamera);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClearDeviceLogAtEnd clearDeviceLog;
    if (size < 1)
        return 0;
    const bool meshShape = (data[0] & 1) != 0;
    ++data;
    --size;
    const std::vector<UInt8> emitterBody = LegacyFuzzPart(data, size);
    const std::vector<UInt8> animatorBody = LegacyFuzzPart(data, size);
    const std::vector<UInt8> rendererBody = LegacyFuzzPart(data, size);
    const std::vector<UInt8> colliderBody(data, data + size);

    TypeTree tree;
    ParticleEmitter* emitter = meshShape ? static_cast<ParticleEmitter*>(LegacyFuzzRead<MeshParticleEmitter>(emitterBody, tree))
                                         : LegacyFuzzRead<EllipsoidParticleEmitter>(emitterBody, tree);
    ParticleAnimator* animator = LegacyFuzzRead<ParticleAnimator>(animatorBody, tree);
    ParticleRenderer* renderer = LegacyFuzzRead<ParticleRenderer>(rendererBody, tree);
    WorldParticleCollider* collider = LegacyFuzzRead<WorldParticleCollider>(colliderBody, tree);

    GameObject* gameObject = LegacyFuzzCreate<GameObject>();
    gameObject->AttachComponent(*LegacyFuzzCreate<Transform>());
    gameObject->SetActive(true);
    gameObject->AttachComponent(*emitter);
    gameObject->AttachComponent(*animator);
    gameObject->AttachComponent(*renderer);
    gameObject->AttachComponent(*collider);
    for (int frame = 0; frame < 10; ++frame)
        emitter->UpdateParticleSystem(0.05f);
    renderer->UpdateRenderer();
    renderer->UpdateTransformInfo();
    GetRenderManager().SetCurrentCamera(s_LegacyFuzzCamera);
    VertexChannelBinding binding;
    binding.sourceMask = 15;
    renderer->Render(0, binding);
    GetRenderManager().SetCurrentCamera(nullptr);

    std::vector<UInt8> written;
    WriteObjectToMemory(*emitter, written, kNoTransferInstructionFlags);
    WriteObjectToMemory(*animator, written, kNoTransferInstructionFlags);
    WriteObjectToMemory(*renderer, written, kNoTransferInstructionFlags);
    WriteObjectToMemory(*collider, written, kNoTransferInstructionFlags);
    gameObject->SetActive(false);
    DestroyObjectFully(gameObject, false);
    return 0;
}
