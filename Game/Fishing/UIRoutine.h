#pragma once
// UIRoutine: the guided play's UI routine of an object in a mode, made for the caller to start. In its least form
// it notes the target and mode it was made for and ends after one frame; the guided play's UI gives it its work.
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"

class UIRoutine : public System::Object
{
    ORVEL_CLASS(UIRoutine)
public:
    // The target and mode of the last routine that ran.
    ORVEL_DECLARE_STATIC_FIELD(LastTarget, managed::Ref<System::Object>);
    ORVEL_DECLARE_STATIC_FIELD(LastMode, int32_t);

    ORVEL_DECLARE_STATIC_METHOD(Create, managed::Enumerator(managed::Ref<System::Object> target, int32_t mode));
};
