#include "Runtime/Objects/ModuleInterfaces.h"

namespace
{
IPhysics* s_Physics = nullptr;
IRaycast* s_Raycast = nullptr;
ITerrainManager* s_TerrainManager = nullptr;
IAudio* s_Audio = nullptr;
IAnimation* s_Animation = nullptr;
IPhysics2D* s_Physics2D = nullptr;
IAnimationStateNetworkProvider* s_AnimationStateNetworkProvider = nullptr;
ITimeUpdateQuery* s_TimeUpdateQuery = nullptr;
} // namespace

IPhysics* GetIPhysics() { return s_Physics; }
void SetIPhysics(IPhysics* module) { s_Physics = module; }
IRaycast* GetIRaycast() { return s_Raycast; }
void SetIRaycast(IRaycast* module) { s_Raycast = module; }
ITerrainManager* GetITerrainManager() { return s_TerrainManager; }
void SetITerrainManager(ITerrainManager* module) { s_TerrainManager = module; }
IAudio* GetIAudio() { return s_Audio; }
void SetIAudio(IAudio* module) { s_Audio = module; }
IAnimation* GetIAnimation() { return s_Animation; }
void SetIAnimation(IAnimation* module) { s_Animation = module; }
IPhysics2D* GetIPhysics2D() { return s_Physics2D; }
void SetIPhysics2D(IPhysics2D* module) { s_Physics2D = module; }
IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider() { return s_AnimationStateNetworkProvider; }
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* module)
{
    s_AnimationStateNetworkProvider = module;
}
ITimeUpdateQuery* GetITimeUpdateQuery() { return s_TimeUpdateQuery; }
void SetITimeUpdateQuery(ITimeUpdateQuery* module) { s_TimeUpdateQuery = module; }
