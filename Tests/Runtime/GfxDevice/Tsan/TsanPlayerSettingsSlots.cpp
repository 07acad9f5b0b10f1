// The player settings' colour-space slot for the thread-sanitizer program, which has no player library: the
// device's frame slots fill and empty it as in the player.
#include "Runtime/Player/PlayerSettings.h"

namespace
{
LinearColorSpaceSupportFunction s_TsanLinearColorSpaceSupport = nullptr;
}

void SetLinearColorSpaceSupportFunction(LinearColorSpaceSupportFunction function) { s_TsanLinearColorSpaceSupport = function; }
LinearColorSpaceSupportFunction GetLinearColorSpaceSupportFunction() { return s_TsanLinearColorSpaceSupport; }
