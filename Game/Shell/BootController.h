#pragma once
// BootController: the first level's behaviour. Its start builds the root, binds the scene root to the
// level's UI, loads the two boot tables once per process, keeps the screen awake and shows the waiting
// panel until the server's first answers; its per-frame step lets the back key quit.
#include "Game/Data/GameState.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/TextAsset.h"

class BootController : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(BootController)
public:
    static constexpr int32_t kBackKey = 27;

    ORVEL_DECLARE_FIELD_WITH(gameState, (.Private().NotSerialized()), managed::Ref<GameState>);
    ORVEL_DECLARE_FIELD(gunLevelAsset, managed::Ref<OrvelEngine::TextAsset>);
    ORVEL_DECLARE_FIELD(formationAsset, managed::Ref<OrvelEngine::TextAsset>);

    void Ctor();
    // Runs the start's steps; when one raises, the message box shows the exception and the run's host hears it.
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(StartGame, void());
    // The root, the scene root's UI root and the game state's boot object and scene state, as every start sets them.
    ORVEL_DECLARE_METHOD(BindToLevel, void());
    // The first level asked for could not be loaded and this level stands in for it: bound as for a start, it
    // shows the message box naming that level and asks the server nothing.
    ORVEL_DECLARE_METHOD(StandInForLevel, void(System::String* level));
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_DECLARE_METHOD(SendStartupQuery, void());
    // The text form of the first Ethernet interface's hardware address, or null. A device identifier:
    // never logged.
    ORVEL_DECLARE_STATIC_METHOD(GetEthernetAddress, managed::Ref<System::String>());
    // Fill the gun-level table and the group formations from the two assets. A bad asset raises
    // FormatException naming the asset and line, and leaves the tables as they were.
    ORVEL_DECLARE_METHOD(LoadGunLevels, void());
    ORVEL_DECLARE_METHOD(LoadGroupFormations, void());
};
