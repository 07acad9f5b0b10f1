#include "Game/Fishing/UIRoutine.h"

ORVEL_DEFINE_CLASS(UIRoutine, System::Object, "Assembly-CSharp.dll", "", "UIRoutine") {}

managed::Enumerator UIRoutine::Create(managed::Ref<System::Object> target, int32_t mode)
{
    LastTarget = target;
    LastMode = mode;
    co_yield nullptr;
}
