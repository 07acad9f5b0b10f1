#pragma once
// OrvelEngine.Physics2D, OrvelEngine.Collider2D and OrvelEngine.Rigidbody2D as far as the toolkit's hit test
// and the 2D collision messages need them: the point overlap against the 2D world, and the classes a
// Collision2D names.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvelEngine
{
class Collider2D : public Behaviour
{
    ORVEL_CLASS(Collider2D)
};

class Rigidbody2D : public Component
{
    ORVEL_CLASS(Rigidbody2D)
};

class Physics2D : public System::Object
{
    ORVEL_CLASS(Physics2D)
public:
    // The first 2D collider on the mask's layers that contains the point, or null.
    ORVEL_DECLARE_STATIC_METHOD(OverlapPoint, managed::Ref<Collider2D>(Vector2 point, int32_t layerMask));
};
} // namespace OrvelEngine
