#include "ScriptAPI/SerializationAttributes.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(SerializeField, System::Attribute, "OrvelEngine.dll", "OrvelEngine", "SerializeField") {}
ORVEL_DEFINE_CLASS(HideInInspector, System::Attribute, "OrvelEngine.dll", "OrvelEngine", "HideInInspector") {}
ORVEL_DEFINE_CLASS(SerializePrivateVariables, System::Attribute, "OrvelEngine.dll", "OrvelEngine",
                   "SerializePrivateVariables")
{
}
} // namespace OrvelEngine

namespace OrvelEngine::Serialization
{
ORVEL_DEFINE_CLASS(FormerlySerializedAsAttribute, System::Attribute, "OrvelEngine.dll", "OrvelEngine.Serialization",
                   "FormerlySerializedAsAttribute")
{
}
} // namespace OrvelEngine::Serialization
