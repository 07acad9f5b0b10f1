#include "Game/Fishing/TableOrientation.h"

ORVEL_DEFINE_CLASS(TableOrientation, System::Object, "Assembly-CSharp.dll", "", "TableOrientation") {}
