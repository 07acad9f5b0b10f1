#pragma once
// The 2D surface asset: the friction and bounciness a 2D collider gives the fixtures it makes. A material
// changed later does not reach fixtures that already exist.
#include "Runtime/Objects/NamedObject.h"

class PhysicsMaterial2D : public NamedObject
{
    REGISTER_DERIVED_CLASS(PhysicsMaterial2D, NamedObject, 62)
    DECLARE_OBJECT_SERIALIZE()
public:
    PhysicsMaterial2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;

    float friction;
    float bounciness;
};

template <class TransferFunction>
void PhysicsMaterial2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(friction, "friction", 2048);
    transfer.Transfer(bounciness, "bounciness", 2048);
}
