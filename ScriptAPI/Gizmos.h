#pragma once
// OrvelEngine.Gizmos: editor drawing requests. The player draws no gizmos; the calls are accepted and
// change nothing.
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
class Gizmos : public System::Object
{
    ORVEL_CLASS(Gizmos)
public:
    static void DrawLine(Vector3 from, Vector3 to);
    ORVEL_EXPOSE(DrawLine);
    static void DrawWireSphere(Vector3 center, float radius);
    ORVEL_EXPOSE(DrawWireSphere);
    static void DrawSphere(Vector3 center, float radius);
    ORVEL_EXPOSE(DrawSphere);
    static void DrawWireCube(Vector3 center, Vector3 size);
    ORVEL_EXPOSE(DrawWireCube);
    static void DrawCube(Vector3 center, Vector3 size);
    ORVEL_EXPOSE(DrawCube);
    static void set_color(Color value);
    ORVEL_EXPOSE(set_color);
    static void set_matrix(Matrix4x4 value);
    ORVEL_EXPOSE(set_matrix);
};
} // namespace OrvelEngine
