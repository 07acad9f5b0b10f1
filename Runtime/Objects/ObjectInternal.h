#pragma once
// Object-model state shared by its own source files.
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/OpenHashMap.h"

typedef OpenHashMap<int32_t, Object*> InstanceIDMap;

enum
{
    kInstanceIDMapEmptyKey = -1,
    kInstanceIDMapDeletedKey = -2,
    kInstanceIDMapInitialBuckets = 0x20000,
};

void CreateInstanceIDMap();
void DestroyInstanceIDMap();
// Null before the runtime entries ran and after cleanup.
InstanceIDMap* GetInstanceIDMap();
