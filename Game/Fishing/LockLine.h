#pragma once
// LockLine: the line from a seat's cannon to the fish the seat has locked. Its sprite is filled along 1000 units of
// its own space in 71-unit links; each frame it shows whole links up to one short of the fish, and hides itself when
// the fish is gone.
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class Fish;

class LockLine : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(LockLine)
public:
    static constexpr float kFullLength = 1000.0f;
    static constexpr int32_t kLinkLength = 71;

    ORVEL_DECLARE_FIELD_WITH(target, (.NotSerialized()), managed::Ref<Fish>);

    void Ctor();
    ORVEL_DECLARE_METHOD(SetTarget, void(Fish* fish));
    ORVEL_DECLARE_METHOD(Update, void());
    // The fill of whole links one short of a point at the given distance along the line.
    ORVEL_DECLARE_STATIC_METHOD(FillFor, float(float distance));
};
