#include "Runtime/Objects/GameManager.h"

#include "Runtime/Objects/ManagerContext.h"

GameManager::GameManager(MemLabelId label, ObjectCreationMode) : Object(label) {}

GameManager::~GameManager()
{
    for (int32_t slot = 0; slot < kManagerCount; slot++)
        if (GetGlobalManager(slot) == this)
            SetGlobalManager(slot, nullptr);
}

LevelGameManager::LevelGameManager(MemLabelId label, ObjectCreationMode mode) : GameManager(label, mode) {}

GlobalGameManager::GlobalGameManager(MemLabelId label, ObjectCreationMode mode) : GameManager(label, mode) {}

IMPLEMENT_OBJECT_CLASS(GameManager)
IMPLEMENT_OBJECT_CLASS(LevelGameManager)
IMPLEMENT_OBJECT_CLASS(GlobalGameManager)
