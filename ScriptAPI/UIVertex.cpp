#include "ScriptAPI/UIVertex.h"

namespace OrvelEngine
{
Color32 UIVertex::DefaultColor = Color32(255, 255, 255, 255);
Vector4 UIVertex::DefaultTangent = Vector4(1.0f, 0.0f, 0.0f, -1.0f);
UIVertex UIVertex::SimpleVertex = [] {
    UIVertex vertex{};
    vertex.normal = Vector3(0.0f, 0.0f, -1.0f);
    vertex.color = UIVertex::DefaultColor;
    vertex.tangent = UIVertex::DefaultTangent;
    return vertex;
}();

ORVEL_DEFINE_STRUCT(UIVertex, "OrvelEngine.dll", "OrvelEngine", "UIVertex")
{
    c.StaticField("DefaultColor", &UIVertex::DefaultColor);
    c.StaticField("DefaultTangent", &UIVertex::DefaultTangent);
    c.StaticField("SimpleVertex", &UIVertex::SimpleVertex);
}
static_assert(sizeof(UIVertex) == 60, "the engine copies vertices as 60-byte blocks");
} // namespace OrvelEngine
