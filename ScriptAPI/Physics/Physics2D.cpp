#include "ScriptAPI/Physics/Physics2D.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Collider2D, Behaviour, "OrvelEngine.dll", "OrvelEngine", "Collider2D") {}
ORVEL_DEFINE_CLASS(Physics2D, System::Object, "OrvelEngine.dll", "OrvelEngine", "Physics2D") {}

managed::Ref<Collider2D> Physics2D::OverlapPoint(Vector2, int32_t)
{
    return nullptr;
}
} // namespace OrvelEngine
