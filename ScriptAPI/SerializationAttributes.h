#pragma once
// The attributes the engine's field serializer reads on script fields and classes.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"

namespace OrvelEngine
{
// Serializes a private field.
class SerializeField : public System::Attribute
{
    ORVEL_CLASS(SerializeField)
};

// Keeps a serialized field out of the inspector.
class HideInInspector : public System::Attribute
{
    ORVEL_CLASS(HideInInspector)
};

// Serializes every private field of the class.
class SerializePrivateVariables : public System::Attribute
{
    ORVEL_CLASS(SerializePrivateVariables)
};
} // namespace OrvelEngine

namespace OrvelEngine::Serialization
{
// The field was stored under another name before.
class FormerlySerializedAsAttribute : public System::Attribute
{
    ORVEL_CLASS(FormerlySerializedAsAttribute)
public:
    ORVEL_DECLARE_FIELD_WITH(m_oldName, (.Private()), managed::Ref<System::String>);
};
} // namespace OrvelEngine::Serialization
