#include "Runtime/Player/FrameClasses.h"

#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/PreloadData.h"
#include "Runtime/Player/TimeManager.h"

void RegisterFrameClasses()
{
    REGISTER_CLASS_CALLBACKS(TimeManager, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(DelayedCallManager, nullptr, nullptr, nullptr);
    RegisterPreloadClasses();
}
