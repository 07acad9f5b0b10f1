#pragma once
// The physics module objects published at start-up: the engine's physics entries and its ray queries.
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/Object.h"

struct RigidbodyState
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f velocity;
    Vector3f angularVelocity;
};

// Adds the module's class registration to the engine's module list.
void RegisterModule_Physics();
void RegisterPhysicsClasses();
// The same registration handed to another registrar, so the order can be read without registering twice.
typedef void (*ClassCallbacksRegistrar)(int32_t classID, ClassCallbackFunction registerClass,
                                        ClassCallbackFunction initialize, ClassCallbackFunction postInitialize,
                                        ClassCallbackFunction cleanup);
void RegisterPhysicsClassesWith(ClassCallbacksRegistrar registrar);
// Drops the script collision the module made last (the message bridge holds its own reference while it calls).
void ReleaseConvertedCollision();
