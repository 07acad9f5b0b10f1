#pragma once
// Game managers: settings and services that exist once per run (global managers) or once per
// loaded level (level managers). They are found through the global manager table.
#include "Runtime/Objects/ObjectDefines.h"

class GameManager : public Object
{
    REGISTER_DERIVED_ABSTRACT_CLASS(GameManager, Object, 9)
public:
    GameManager(MemLabelId label, ObjectCreationMode mode);
    // Clears every slot of the global manager table that holds this manager.
    ~GameManager() override;

    // Called on the network managers (slots 13 and 14) when the application quits and once per frame.
    virtual void NetworkOnApplicationQuit() {}
    virtual void NetworkUpdate() {}
};

class LevelGameManager : public GameManager
{
    REGISTER_DERIVED_ABSTRACT_CLASS(LevelGameManager, GameManager, 3)
public:
    LevelGameManager(MemLabelId label, ObjectCreationMode mode);
    // A manager's name is its class name.
    const char* GetName() const override { return ClassNameOfID(GetClassID()); }
};

class GlobalGameManager : public GameManager
{
    REGISTER_DERIVED_ABSTRACT_CLASS(GlobalGameManager, GameManager, 6)
public:
    GlobalGameManager(MemLabelId label, ObjectCreationMode mode);
    const char* GetName() const override { return ClassNameOfID(GetClassID()); }
};
