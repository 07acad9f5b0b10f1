#pragma once
// Moves an object between two positions when the player taps empty space (a tap on a collider, or one while
// it moves, does nothing) and keeps a set of objects tumbling about random axes.
#include "Platform/Managed/Array.h"
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Skrimkit
{
class skrimDemoCameraController : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimDemoCameraController)
public:
    ORVEL_DECLARE_FIELD(movingTransform, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(offsetMarker, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(firstPosition, (.NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(secondPosition, (.NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(atFirst, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(moving, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD(spinners, managed::Ref<managed::Array<OrvelEngine::Transform>>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(MoveBetweenRoutine, managed::Enumerator(OrvelEngine::Vector3 from, OrvelEngine::Vector3 to));
};
} // namespace Skrimkit
