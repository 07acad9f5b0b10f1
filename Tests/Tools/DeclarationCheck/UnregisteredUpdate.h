#pragma once
// An engine message written as a plain method: the engine never finds it.
#include "Platform/Managed/ClassBuilder.h"

class Spinner : public System::Object
{
    ORVEL_CLASS(Spinner)
public:
    ORVEL_DECLARE_FIELD(m_Angle, float);
    ORVEL_DECLARE_METHOD(Awake, void());
    void Update();
    void Turn(float degrees);  // an ordinary method needs no registration to be called from C++
};
