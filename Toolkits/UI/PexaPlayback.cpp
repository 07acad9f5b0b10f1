#include "Toolkits/UI/PexaPlayback.h"

ORVEL_DEFINE_ENUM(PlayDirection, "Assembly-CSharp.dll", "", "PlayDirection");
ORVEL_DEFINE_ENUM(DisabledTargetAction, "Assembly-CSharp.dll", "", "DisabledTargetAction");
ORVEL_DEFINE_ENUM(FinishAction, "Assembly-CSharp.dll", "", "FinishAction");
