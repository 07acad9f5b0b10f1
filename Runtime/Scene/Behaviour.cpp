#include "Runtime/Scene/Behaviour.h"

#include "Runtime/Objects/ObjectSerialize.h"

namespace Orvel
{
Behaviour::Behaviour(MemLabelId label, ObjectCreationMode mode) : Component(label, mode), m_Enabled(1) {}

IMPLEMENT_OBJECT_CLASS(Behaviour)
IMPLEMENT_OBJECT_SERIALIZE(Behaviour)
} // namespace Orvel
