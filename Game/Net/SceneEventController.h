#pragma once
// SceneEventController: the fishing scene's timed events and their spawn routines. Declared with the routes the message
// pump takes to it; the events come with the scene.
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "Game/Data/MonoSingleton.h"

// The scene's one SceneEventController is MonoSingleton<SceneEventController>::Instance, null outside its scene.
class SceneEventController : public MonoSingleton<SceneEventController>
{
    ORVEL_CLASS(SceneEventController)
public:
    void Ctor();
    ORVEL_DECLARE_METHOD(StartEvent, void(uint8_t kind, int32_t value));
    ORVEL_DECLARE_METHOD(EndEvent, void());
};
