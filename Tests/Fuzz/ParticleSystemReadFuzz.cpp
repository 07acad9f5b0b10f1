// libFuzzer target over the particle systems and particle renderers a level file carries. The input is a 16-bit
// length, that many bytes of a system body, then a renderer body. Both are read and checked (every module's
// check runs after the read), their type trees are built (on the first input), they are attached to a game object, which finishes
// them and plays the system with every module switched on, and the system's start values are drawn for a few
// particles; the renderer's render
// data and geometry are made on the recording device (written for a batch and drawn alone); then both are
// written back, deactivated and destroyed.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/LookModules.h"
#include "Runtime/Particles/Modules/MotionModules.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/ParticleCounts.h"
#include "Runtime/Particles/ParticleRenderParams.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/ParticleSystemRendererWalks.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Tests/Fuzz/FuzzDeviceLog.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace Orvel;

namespace
{
template <class T>
T* ParticleFuzzCreate()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

// A few particles from the read start values; the count stays under the stored cap.
void ParticleFuzzStart(ParticleSystem& system)
{
    ParticleBuffer& buffer = system.GetParticles();
    const size_t count = size_t(system.GetInitialModule().maxNumParticles < 16 ? system.GetInitialModule().maxNumParticles : 16);
    if (!buffer.SetParticleCount(count))
        return;
    Matrix4x4f identity;
    identity.SetIdentity();
    system.GetInitialModule().Start(system.GetSettings(), buffer, identity, 0, system.GetSettings().lengthInSec * 0.5f);
    system.GetInitialModule().Update(system.GetSettings(), system.GetState(), buffer, 0, count, 0.02f);
    uint64_t total = 0, rate = 0;
    EmissionModule::Emit(system.GetState().emission, total, rate, system.GetEmissionModule().data, Vector3f(1, 0, 0),
                         0.0f, 0.02f, 0.02f, system.GetSettings().lengthInSec);
    (void)system.GetInitialModule().startLifetime.GetScalarRange();
    (void)system.GetInitialModule().startSpeed.GetIntegralRange();
    (void)system.GetInitialModule().startSize.GetDoubleIntegralRange();
}
// Every module runs on what was read, whatever its stored switch says.
void ParticleFuzzEnableModules(ParticleSystem& system)
{
    ParticleSystemModule* modules[] = {&system.GetInitialModule(),   &system.GetShapeModule(),
                                       &system.GetEmissionModule(),  &system.GetSizeModule(),
                                       &system.GetRotationModule(),  &system.GetColorModule(),
                                       &system.GetUVModule(),        &system.GetVelocityModule(),
                                       &system.GetForceModule(),     &system.GetExternalForcesModule(),
                                       &system.GetClampVelocityModule(), &system.GetSizeBySpeedModule(),
                                       &system.GetRotationBySpeedModule(), &system.GetColorBySpeedModule(),
                                       &system.GetCollisionModule(), &system.GetSubModule()};
    for (ParticleSystemModule* module : modules)
        module->enabled = true;
}

// The work one input may ask for, in particle-steps (the cap times the steps simulated). Every path of a step
// is reached with a few particles as with a thousand; a thousand particles over the 2,500 steps a stored speed
// of 100 gives took seconds a run under the sanitizers.
constexpr double kParticleFuzzStepBudget = 1 << 15;
constexpr int kParticleFuzzFrames = 10;
constexpr float kParticleFuzzFrameTime = 0.05f;
constexpr float kParticleFuzzCatchUp = 1.5f;

// The steps the frames, the two prewarms (when attached and when played again) and the catch-up below take, at
// most: a frame's time is cut into steps of 0.03 s at most, the others simulate the longest reach back.
double ParticleFuzzSteps(ParticleSystem& system)
{
    const float speed = system.GetSettings().speed;
    const double frameTime = double(speed > 0.0f ? speed : 0.0f) * kParticleFuzzFrameTime;
    double steps = kParticleFuzzFrames * std::ceil(frameTime / 0.03);
    const float fixedStep = ParticleFixedTimeStep();
    float reach = system.GetInitialModule().startLifetime.GetScalarRange().max;
    reach = std::max(reach, system.GetSubEmitterLifetimeChain(reach));
    if (fixedStep > 0.0f && reach > 0.0f)
        steps += 3.0 * std::ceil((double(reach) + kParticleFuzzCatchUp) / double(fixedStep));
    return std::max(steps, 1.0);
}

// The stored cap, cut so that the steps asked for stay inside the budget (between 1 and 1,000). Applied before
// the system is attached: attaching plays it, and a prewarm runs then.
int ParticleFuzzBudgetedCap(ParticleSystem& system)
{
    const double cap = std::clamp(std::floor(kParticleFuzzStepBudget / ParticleFuzzSteps(system)), 1.0, 1000.0);
    const int stored = system.GetInitialModule().maxNumParticles;
    return stored < int(cap) ? stored : int(cap);
}

Camera* s_Camera = nullptr;

// The render data and the geometry of what was read and simulated, as a camera draws it.
void ParticleFuzzDraw(ParticleSystem& system, ParticleSystemRenderer& renderer)
{
    ParticleBuffer& particles = system.GetParticles();
    const size_t count = particles.GetParticleCount();
    std::vector<uint32_t> colors(count + 1);
    std::vector<float> sizes(count + 1);
    ParticleRenderData data{colors.data(), sizes.data(), nullptr, count};
    system.ComputeRenderData(particles, data, 0, count);
    ORVEL_FREE(kMemParticles, data.sheetIndices);
    GetRenderManager().SetCurrentCamera(s_Camera);
    VertexChannelBinding binding;
    binding.sourceMask = 0x2F;
    const size_t drawn = CountRenderedParticles(system);
    std::vector<ParticleQuadVertex> quads(drawn * 4 + 1);
    ParticleSystemRenderer::GenerateGeometry(system, renderer, binding, quads.data(), drawn);
    renderer.Render(0, binding);
    GetRenderManager().SetCurrentCamera(nullptr);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    CreateMessageHandlerTable();
    BuildMessageHandlerTable();
    SetGfxDevice(new RecordingGfxDevice());
    GameObject* cameraObject = ParticleFuzzCreate<GameObject>();
    cameraObject->AttachComponent(*ParticleFuzzCreate<Transform>());
    s_Camera = ParticleFuzzCreate<Camera>();
    cameraObject->AttachComponent(*s_Camera);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClearDeviceLogAtEnd clearDeviceLog;
    if (size < 2)
        return 0;
    size_t systemSize = size_t(data[0]) | (size_t(data[1]) << 8);
    data += 2;
    size -= 2;
    systemSize = systemSize < size ? systemSize : size;
    const std::vector<UInt8> systemBody(data, data + systemSize);
    const std::vector<UInt8> rendererBody(data + systemSize, data + size);

    ParticleSystem* system = ParticleFuzzCreate<ParticleSystem>();
    ReadObjectFromMemory(*system, systemBody, kNoTransferInstructionFlags);
    system->CheckConsistency();
    ParticleSystemRenderer* renderer = ParticleFuzzCreate<ParticleSystemRenderer>();
    ReadObjectFromMemory(*renderer, rendererBody, kNoTransferInstructionFlags);
    renderer->CheckConsistency();
    // The type trees describe the classes, not what was read (an array is one default element): built once, they
    // were two fifths of an input's time.
    static bool s_TypeTreesBuilt = false;
    if (!s_TypeTreesBuilt)
    {
        TypeTree tree;
        BuildTypeTree(*system, tree, kNoTransferInstructionFlags);
        BuildTypeTree(*renderer, tree, kNoTransferInstructionFlags);
        s_TypeTreesBuilt = true;
    }

    system->GetInitialModule().maxNumParticles = ParticleFuzzBudgetedCap(*system);
    GameObject* gameObject = ParticleFuzzCreate<GameObject>();
    gameObject->AttachComponent(*ParticleFuzzCreate<Transform>());
    gameObject->SetActive(true);
    gameObject->AttachComponent(*renderer);
    gameObject->AttachComponent(*system);
    ParticleFuzzStart(*system);
    (void)system->IsProcedural();
    // Ten frames and a catch-up on what was read; the prewarm is played again for short lifetimes only.
    InitialModule& initial = system->GetInitialModule();
    const bool shortLived = initial.startLifetime.GetScalarRange().max <= 5.0f;
    if (!shortLived)
        system->GetSettings().prewarm = false;
    ParticleFuzzEnableModules(*system);
    system->Play(true);
    for (int frame = 0; frame < kParticleFuzzFrames; ++frame)
    {
        system->PrepareUpdate(false, kParticleFuzzFrameTime);
        system->Update(system->GetParticles(), false, false, 4, kParticleFuzzFrameTime);
        system->FinishUpdate();
    }
    if (shortLived)
        system->SimulateFromStart(kParticleFuzzCatchUp);
    system->UpdateBounds();
    int tilesX = 0, tilesY = 0;
    system->GetNumTiles(tilesX, tilesY);
    ParticleFuzzDraw(*system, *renderer);

    std::vector<UInt8> written;
    WriteObjectToMemory(*system, written, kNoTransferInstructionFlags);
    WriteObjectToMemory(*renderer, written, kNoTransferInstructionFlags);
    gameObject->SetActive(false);
    DestroyObjectFully(gameObject, false);
    return 0;
}
