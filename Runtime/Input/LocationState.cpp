#include "Runtime/Input/LocationState.h"

LocationState& GetLocationState()
{
    static LocationState state;
    return state;
}
