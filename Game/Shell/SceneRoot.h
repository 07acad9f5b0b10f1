#pragma once
// SceneRoot: the one plain object that knows the level asked for last and the UI root of the
// current level. The game's level changes go through it, and every panel finds its parent here.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaRoot.h"

class SceneRoot : public System::Object
{
    ORVEL_CLASS(SceneRoot)
public:
    // Level names, as the bundle's build settings list them.
    static constexpr char kBootLevel[] = "Boot";
    static constexpr char kSignInLevel[] = "SignIn";
    static constexpr char kLobbyLevel[] = "Lobby";
    static constexpr char kTableLevel[] = "Table";
    // The two objects the boot level keeps across loads and a session reset destroys.
    static constexpr char kKeptAudioName[] = "KeptAudio";
    static constexpr char kKeptEffectsName[] = "KeptEffects";
    static constexpr char kNoUIRootWarning[] = "SceneRoot: the current level has no UI root";
    // The message box's text for a level whose file cannot be read, around the level's name.
    static constexpr char kUnloadableLevelBefore[] = "The level '";
    static constexpr char kUnloadableLevelAfter[] = "' cannot be loaded: its file is damaged. Install the game again.";

    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<SceneRoot>);
    ORVEL_DECLARE_FIELD(levelName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(UIRoot, managed::Ref<PexaRoot>);

    void Ctor();
    // The single instance, made on first use and never replaced.
    static SceneRoot* get_Instance();
    ORVEL_EXPOSE(get_Instance);

    // The current level's UI root; warns (and still gives the absent root) when it is missing.
    ORVEL_DECLARE_METHOD(GetUIRoot, managed::Ref<PexaRoot>());
    ORVEL_DECLARE_METHOD(set_UIRoot, void(PexaRoot* root));
    managed::Ref<System::String> get_levelName() { return levelName; }
    ORVEL_EXPOSE(get_levelName);
    void set_levelName(System::String* value) { levelName = value; }
    ORVEL_EXPOSE(set_levelName);

    // Records the name and starts loading that level asynchronously; a level whose file cannot be read is not
    // loaded, and the current level shows the message box for it.
    ORVEL_DECLARE_METHOD(LoadLevel, void(System::String* level));
    // The current level's message box names the level that cannot be loaded, in place of its waiting panel; the
    // box's quit button ends the game.
    ORVEL_DECLARE_METHOD(ShowUnloadableLevel, void(System::String* level));
    // Leaves a table for the lobby and tells the server (-1: nothing).
    ORVEL_DECLARE_METHOD(ChangeScene, void(int32_t tableId));
    // Leaves the lobby for the sign-in level; a present target is hidden after the seconds.
    ORVEL_DECLARE_METHOD(ReturnToLobby, void(OrvelEngine::GameObject* target, float seconds));
    // Drops the session and restarts from the boot level.
    ORVEL_DECLARE_METHOD(ResetSession, void());
};
