#pragma once
// Spinner: turns its object steadily about its own z axis, a quarter turn a second.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class Spinner : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Spinner)
public:
    static constexpr float kDegreesPerSecond = 90.0f;

    void Ctor();
    ORVEL_DECLARE_METHOD(Update, void());
};
