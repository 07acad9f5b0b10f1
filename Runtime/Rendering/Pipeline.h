#pragma once
// A component without fields of its own; stored as a plain component.
#include "Runtime/Scene/Component.h"

class Pipeline : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(Pipeline, Orvel::Component, 17)
public:
    Pipeline(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};
