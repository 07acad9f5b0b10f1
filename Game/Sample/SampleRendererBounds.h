#pragma once
// The skinned arms' bounds line: "OWNER: bounds WHEN: center (x, y, z) extents (x, y, z)" for the renderer of the
// component's game object, or an error naming the owner when it has none.
#include "ScriptAPI/Component.h"

void LogRendererBounds(OrvelEngine::Component& self, const char* owner, const char* when);
