#pragma once
// The kit's straight-line drawing of a transform path: gizmo lines joining the transforms' world
// positions in order. The player draws no gizmos; the calls still go out.
#include "Platform/Managed/Array.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Transform.h"

namespace HashTweenKit
{
// The colour of lines drawn without one.
inline constexpr OrvelEngine::Color kLineColor{1.0f, 1.0f, 1.0f, 1.0f};

// An empty path draws nothing and sets no colour; a null path or element raises the null-reference
// error before anything is drawn.
void DrawLine(managed::Array<OrvelEngine::Transform>* path, OrvelEngine::Color color);
void DrawLine(managed::Array<OrvelEngine::Transform>* path);
} // namespace HashTweenKit
