#include "Runtime/Physics2D/PhysicsMaterial2D.h"

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics2D/Physics2DClamp.h"

PhysicsMaterial2D::PhysicsMaterial2D(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), friction(0.4f), bounciness(0.0f)
{
}

void PhysicsMaterial2D::Reset()
{
    Super::Reset();
    friction = 0.4f;
    bounciness = 0.0f;
}

void PhysicsMaterial2D::CheckConsistency()
{
    Super::CheckConsistency();
    friction = ClampFinite2D(friction, 0.0f, 100000.0f, 0.4f);
    bounciness = ClampFinite2D(bounciness, 0.0f, 100000.0f, 0.0f);
}

IMPLEMENT_OBJECT_CLASS(PhysicsMaterial2D)
IMPLEMENT_OBJECT_SERIALIZE(PhysicsMaterial2D)
