#pragma once
// A Vector2f as the 2D physics classes store it: two floats x, y.
#include "Runtime/Serialize/StoredVector2.h"
