#include "Runtime/Video/CameraCaptureSlots.h"

CameraCaptureSlots& GetCameraCaptureSlots()
{
    static CameraCaptureSlots s_Slots{};
    return s_Slots;
}
