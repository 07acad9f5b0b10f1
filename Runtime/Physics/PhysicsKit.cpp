#include "Runtime/Physics/PhysicsKit.h"

#include <cstdio>
#include <string>

#include "Platform/Physics/PhysicsCooking.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/GlobalCallbacks.h"
#include "Runtime/Platform/DeviceInfo.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Utilities/Log.h"

namespace
{
PhysicsKit s_Kit;

// Every kit allocation is a 16-byte aligned block under the physics label.
class NovodexAllocator : public physics::Allocator
{
public:
    void* malloc(size_t size) override { return ORVEL_MALLOC_ALIGNED(kMemPhysics, size, 16); }
    void free(void* memory) override { ORVEL_FREE(kMemPhysics, memory); }
};

class ErrorStream : public physics::OutputStream
{
public:
    void reportError(int32_t code, const char* message, const char* file, int32_t line) override
    {
        if (code == 206)
            return;
        LogMessage(message, 0, file, line, LogModeError);
    }
    bool reportAssertViolation(const char* message, const char* file, int32_t line) override
    {
        LogMessage(message, 0, file, line, LogModeAssert);
        return true;
    }
    void print(const char* message) override { LogMessage(message, 0, "", 0, LogModeLog); }
};

NovodexAllocator s_Allocator;
ErrorStream s_ErrorStream;

template <void (PhysicsManager::*Method)()>
void CallManager()
{
    if (PhysicsManager* manager = GetPhysicsManager())
        (manager->*Method)();
}
} // namespace

PhysicsKit& GetPhysicsKit() { return s_Kit; }
physics::SDK* GetPhysicsSDK() { return s_Kit.sdk; }
physics::Scene* GetDynamicsScene() { return s_Kit.dynamicsScene; }
physics::Scene* GetInactiveScene() { return s_Kit.inactiveScene; }

bool StartPhysicsKit()
{
    s_Kit.sdk = physics::SDK::Create(&s_Allocator, &s_ErrorStream);
    if (s_Kit.sdk == nullptr)
    {
        LogMessage("Couldn't load physics", 0, "", __LINE__, 0x8011);
        return false;
    }
    // Cooking reports through the same stream as the SDK.
    if (!physics::Cooking::InitCooking(&s_ErrorStream))
    {
        LogMessage("Couldn't load physics ", 0, "", __LINE__, 0x8011);
        s_Kit.sdk->release();
        s_Kit.sdk = nullptr;
        return false;
    }
    s_Kit.sdk->setParameter(98, 0.0f);
    CreatePhysicsScenes();
    CharacterController::CreateManager();
    return true;
}

int32_t ClothScenePoolSize(int32_t processorCount)
{
    if (processorCount < 2)
        return 1;
    return processorCount * 4 < 32 ? processorCount * 4 : 32;
}

void ResetClothScenePool()
{
    for (physics::Scene*& scene : s_Kit.clothScenes)
    {
        if (scene != nullptr && s_Kit.sdk != nullptr)
            s_Kit.sdk->releaseScene(*scene);
        scene = nullptr;
    }
    s_Kit.clothScenes.assign(size_t(ClothScenePoolSize(GetProcessorCount())), nullptr);
}

void CreatePhysicsScenes()
{
    ResetClothScenePool();
    physics::SceneDesc desc;
    desc.maxTimestep = 1.0f / 60.0f;
    desc.maxIterations = 8;
    if (s_Kit.inactiveScene == nullptr)
        s_Kit.inactiveScene = s_Kit.sdk->createScene(desc);
    desc.gravity = physics::Vec3{0.0f, -9.81f, 0.0f};
    physics::Scene* scene = s_Kit.sdk->createScene(desc);
    s_Kit.dynamicsScene = scene;
    scene->setGravity(desc.gravity);
    scene->setTiming(1.0f, 8);
    // Contact reports by actor group: none for 0, enter and exit for 1, enter, exit and stay for 2.
    const uint32_t groupFlags[3] = {0, 6, 14};
    for (uint16_t i = 0; i < 3; i++)
        for (uint16_t j = 0; j < 3; j++)
            scene->setActorGroupPairFlags(i, j, groupFlags[i] | groupFlags[j]);
    scene->setGroupCollisionFlag(3, 3, false);
    physics::MaterialDesc zero;
    scene->createMaterial(zero);
    zero.flags = 16;
    scene->createMaterial(zero);
}

void StopPhysicsKit()
{
    if (s_Kit.sdk == nullptr)
        return;
    CharacterController::DestroyManager();
    ResetClothScenePool();
    s_Kit.clothScenes.clear();
    s_Kit.clothScenes.shrink_to_fit();
    if (s_Kit.dynamicsScene != nullptr)
        s_Kit.sdk->releaseScene(*s_Kit.dynamicsScene);
    if (s_Kit.inactiveScene != nullptr)
        s_Kit.sdk->releaseScene(*s_Kit.inactiveScene);
    s_Kit.dynamicsScene = nullptr;
    s_Kit.inactiveScene = nullptr;
    s_Kit.sdk->release();
    s_Kit.sdk = nullptr;
    physics::Cooking::CloseCooking();
}

void InstallPhysicsHooks()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.physicsResetInterpolation = &CallManager<&PhysicsManager::ResetInterpolations>;
    hooks.physicsFixedUpdate = &CallManager<&PhysicsManager::FixedUpdate>;
    hooks.physicsInterpolate = &CallManager<&PhysicsManager::Update>;
    hooks.physicsSmallStep = &CallManager<&PhysicsManager::SimulateSmallStep>;
    hooks.clothUpdate = &CallManager<&PhysicsManager::UpdateAndFinishCloth>;
    GetGlobalCallbacks()[kDidUnloadSceneCallbacks].Register(&PhysicsManager::RecreateEmptyScene);
}
