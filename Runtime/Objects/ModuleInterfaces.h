#pragma once
// One pointer per optional module, so the core can call physics, audio, animation or terrain
// without depending on them. A getter answers null while the module is not running; every
// caller checks for null.
class IPhysics;
class IRaycast;
class ITerrainManager;
class IAudio;
class IAnimation;
class IPhysics2D;
class IAnimationStateNetworkProvider;
class ITimeUpdateQuery;

IPhysics* GetIPhysics();
void SetIPhysics(IPhysics* module);
IRaycast* GetIRaycast();
void SetIRaycast(IRaycast* module);
ITerrainManager* GetITerrainManager();
void SetITerrainManager(ITerrainManager* module);
IAudio* GetIAudio();
void SetIAudio(IAudio* module);
IAnimation* GetIAnimation();
void SetIAnimation(IAnimation* module);
IPhysics2D* GetIPhysics2D();
void SetIPhysics2D(IPhysics2D* module);
IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider();
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* module);
// No module fills this slot: the player loop asks it whether to update time and, finding
// nothing, always updates time.
ITimeUpdateQuery* GetITimeUpdateQuery();
void SetITimeUpdateQuery(ITimeUpdateQuery* module);
