// What the particle simulation calls on the drawing side and in the player, for the thread-sanitizer program
// that compiles the simulation without them. The program registers no renderer class and loads no mesh, so
// these are reached only as the particle classes register and never during a frame.
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Player/FrameClasses.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/WindZone.h"

// The player loop's slot table, which the particle classes fill as they register.
PlayerLoopSlots& GetPlayerLoopSlots()
{
    static PlayerLoopSlots slots = {};
    return slots;
}

// The frame's classes of this program: the clock only.
void RegisterFrameClasses() { REGISTER_CLASS_CALLBACKS(TimeManager, nullptr, nullptr, nullptr); }

// No renderer class: components of class 199 are never made, so no system finds a renderer of its own.
void ParticleSystemRenderer::RegisterClassRecord() {}
void ParticleSystemRenderer::InitializeClass() {}
void ParticleSystemRenderer::SetLocalAABB(const AABB&) {}
void Renderer::SetMaterialCount(int) {}
void Renderer::SetMaterial(PPtr<Orvel::Material>, int) {}

// No meshes: no emitter shape names one.
const uint16_t* Mesh::GetSubMeshIndexPointer(uint32_t) const { return nullptr; }
uint8_t* VertexData::GetChannelData(int, uint32_t& stride) const
{
    stride = 0;
    return nullptr;
}

// No wind zones: the program registers no zone class.
WindZoneList& GetWindZones()
{
    static WindZoneList none;
    return none;
}
