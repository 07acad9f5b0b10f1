#include "Game/Net/SceneEventController.h"

#include "Game/Data/HandlerCalls.h"

ORVEL_DEFINE_CLASS(SceneEventController, MonoSingleton<SceneEventController>, "Assembly-CSharp.dll", "", "SceneEventController")
{
}

void SceneEventController::Ctor()
{
}

void SceneEventController::StartEvent(uint8_t /*kind*/, int32_t /*value*/)
{
    HandlerCalls::Record("SceneEventController.StartEvent");
}

void SceneEventController::EndEvent()
{
    HandlerCalls::Record("SceneEventController.EndEvent");
}
