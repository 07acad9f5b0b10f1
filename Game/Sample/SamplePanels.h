#pragma once
// The sample's panels: the level's UI root becomes the scene root's, and a tap on the tinted button opens the
// message box over the screen with a greeting, loaded from its prefab into the root's panel container on
// first use. A sound manager is put beside the root when the level has none, for the box's click sound.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Object.h"
#include "ScriptAPI/GameObject.h"

class SamplePanels : public System::Object
{
    ORVEL_CLASS(SamplePanels)
public:
    static constexpr char kRootName[] = "UI Root";
    static constexpr char kOpenerPath[] = "Panel/Tinted Button";
    static constexpr char kGreeting[] = "Welcome aboard";

    // Without the UI root or the button, logs an error and binds nothing.
    static void Install();
    ORVEL_EXPOSE(Install);
    static void OnOpenerClick(OrvelEngine::GameObject* sender);
    ORVEL_EXPOSE(OnOpenerClick);
};
