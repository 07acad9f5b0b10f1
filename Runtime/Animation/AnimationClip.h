#pragma once
// A legacy animation clip in its least form: a named asset that animation components play by name. Its
// curves and events are not kept yet.
#include "Runtime/Objects/NamedObject.h"

class AnimationClip : public NamedObject
{
    REGISTER_DERIVED_CLASS(AnimationClip, NamedObject, 74)
    DECLARE_OBJECT_SERIALIZE()
public:
    AnimationClip(MemLabelId label, ObjectCreationMode mode);
};

template <class TransferFunction>
void AnimationClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
