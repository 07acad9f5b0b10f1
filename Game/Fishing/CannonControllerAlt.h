#pragma once
// CannonControllerAlt: the room's cannon controller: each seat's gun, shots and lock target. Declared with the routes
// the message pump takes to it; the cannons come with the fishing scene.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "Game/Data/MonoSingleton.h"

// The scene's one CannonControllerAlt is MonoSingleton<CannonControllerAlt>::Instance, null outside its scene.
class CannonControllerAlt : public MonoSingleton<CannonControllerAlt>
{
    ORVEL_CLASS(CannonControllerAlt)
public:
    ORVEL_DECLARE_FIELD(seatLocks, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD(Step, int32_t);
    ORVEL_DECLARE_FIELD(DefaultStep, int32_t);

    void Ctor();
    ORVEL_DECLARE_METHOD(OnScriptedShot, void(Message70* record));
    ORVEL_DECLARE_METHOD(OnSeatFired, void(Message5* record));
    ORVEL_DECLARE_METHOD(SetSeatGun, void(uint8_t seat, uint8_t value));
    ORVEL_DECLARE_METHOD(SetSeatLock, void(int32_t seat, int32_t value, bool released));
    ORVEL_DECLARE_METHOD(SetStepValue, void(int32_t value));
    ORVEL_DECLARE_METHOD(SetDefaultStepValue, void(int32_t value));
};
