#pragma once
// The UI's own touch record: one pointer (a finger, or the mouse as finger 9999) as the UI manager saw it this
// frame. 28 bytes, laid out field by field as stored.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Vector2.h"

namespace Skrimkit
{
struct skrimUIInputTouch
{
    ORVEL_STRUCT(skrimUIInputTouch)
    ORVEL_DECLARE_FIELD(phase, int32_t);  // 0 began, 1 moved, 2 stationary, 3 ended, 4 canceled
    ORVEL_DECLARE_FIELD(fingerId, int32_t);
    ORVEL_DECLARE_FIELD(position, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(deltaPosition, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(deltaTime, float);

    static constexpr int32_t kBegan = 0, kMoved = 1, kStationary = 2, kEnded = 3, kCanceled = 4;
    static constexpr int32_t kMouseFingerId = 9999;

    skrimUIInputTouch() = default;
    skrimUIInputTouch(int32_t inPhase, int32_t inFingerId, OrvelEngine::Vector2 inPosition,
                      OrvelEngine::Vector2 inDeltaPosition, float inDeltaTime)
        : phase(inPhase), fingerId(inFingerId), position(inPosition), deltaPosition(inDeltaPosition),
          deltaTime(inDeltaTime)
    {
    }
    // Phase, finger and position of an engine touch; the deltas stay zero.
    explicit skrimUIInputTouch(const OrvelEngine::Touch& touch)
        : phase(touch.phase), fingerId(touch.fingerId), position(touch.position)
    {
    }

    int32_t get_phase() const { return phase; }
    void set_phase(int32_t value) { phase = value; }
    int32_t get_fingerId() const { return fingerId; }
    void set_fingerId(int32_t value) { fingerId = value; }
    OrvelEngine::Vector2 get_position() const { return position; }
    void set_position(OrvelEngine::Vector2 value) { position = value; }
    OrvelEngine::Vector2 get_deltaPosition() const { return deltaPosition; }
    void set_deltaPosition(OrvelEngine::Vector2 value) { deltaPosition = value; }
    float get_deltaTime() const { return deltaTime; }
    void set_deltaTime(float value) { deltaTime = value; }

    // "phase 1, finger 9999, at (10.00, 20.00), moved (0.00, 0.00), dt 0.0167".
    managed::Ref<System::String> ToString() const;
};
static_assert(sizeof(skrimUIInputTouch) == 28, "the UI touch is stored as a 28-byte record");
} // namespace Skrimkit
