#include "ScriptAPI/Gizmos.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Gizmos, System::Object, "OrvelEngine.dll", "OrvelEngine", "Gizmos")
{
    c.Sealed();
}

void Gizmos::DrawLine(Vector3 from, Vector3 to)
{
    ORVEL_ICALL(void (*)(Vector3*, Vector3*),
                "OrvelEngine.Gizmos::INTERNAL_CALL_DrawLine(OrvelEngine.Vector3&,OrvelEngine.Vector3&)")(&from, &to);
}

void Gizmos::DrawWireSphere(Vector3 center, float radius)
{
    ORVEL_ICALL(void (*)(Vector3*, float),
                "OrvelEngine.Gizmos::INTERNAL_CALL_DrawWireSphere(OrvelEngine.Vector3&,System.Single)")(&center,
                                                                                                         radius);
}

void Gizmos::DrawSphere(Vector3 center, float radius)
{
    ORVEL_ICALL(void (*)(Vector3*, float),
                "OrvelEngine.Gizmos::INTERNAL_CALL_DrawSphere(OrvelEngine.Vector3&,System.Single)")(&center, radius);
}

void Gizmos::DrawWireCube(Vector3 center, Vector3 size)
{
    ORVEL_ICALL(void (*)(Vector3*, Vector3*),
                "OrvelEngine.Gizmos::INTERNAL_CALL_DrawWireCube(OrvelEngine.Vector3&,OrvelEngine.Vector3&)")(&center,
                                                                                                              &size);
}

void Gizmos::DrawCube(Vector3 center, Vector3 size)
{
    ORVEL_ICALL(void (*)(Vector3*, Vector3*),
                "OrvelEngine.Gizmos::INTERNAL_CALL_DrawCube(OrvelEngine.Vector3&,OrvelEngine.Vector3&)")(&center,
                                                                                                          &size);
}

void Gizmos::set_color(Color value)
{
    ORVEL_ICALL(void (*)(Color*), "OrvelEngine.Gizmos::INTERNAL_set_color(OrvelEngine.Color&)")(&value);
}

void Gizmos::set_matrix(Matrix4x4 value)
{
    ORVEL_ICALL(void (*)(Matrix4x4*), "OrvelEngine.Gizmos::INTERNAL_set_matrix(OrvelEngine.Matrix4x4&)")(&value);
}
} // namespace OrvelEngine
