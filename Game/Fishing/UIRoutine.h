#pragma once
// UIRoutine: the room's layer routine of an object in a mode, made for the caller to start: the tutorial guide's
// delayed layer change (mode = the guide's layer kind) on the object, or on a component's object.
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"

class UIRoutine : public System::Object
{
    ORVEL_CLASS(UIRoutine)
public:
    ORVEL_DECLARE_STATIC_METHOD(Create, managed::Enumerator(managed::Ref<System::Object> target, int32_t mode));
};
