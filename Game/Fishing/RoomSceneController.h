#pragma once
// RoomSceneController: the second room scene's controller. Declared with the route the message pump takes to it.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "Game/Data/MonoSingleton.h"

// The scene's one RoomSceneController is MonoSingleton<RoomSceneController>::Instance, null outside its scene.
class RoomSceneController : public MonoSingleton<RoomSceneController>
{
    ORVEL_CLASS(RoomSceneController)
public:
    void Ctor();
    ORVEL_DECLARE_METHOD(OnMessage71, void(Message71* record));
};
