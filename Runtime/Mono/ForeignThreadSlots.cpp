#include "Runtime/Mono/ForeignThreadSlots.h"

ForeignThreadSlots& GetForeignThreadSlots()
{
    static ForeignThreadSlots slots;
    return slots;
}
