#include "ScriptAPI/ComponentAttributes.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(RequiredComponentsAttribute, System::Attribute, "OrvelEngine.dll", "OrvelEngine",
                   "RequiredComponentsAttribute")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(DisallowMultipleAttribute, System::Attribute, "OrvelEngine.dll", "OrvelEngine",
                   "DisallowMultipleAttribute")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(EditModeAttribute, System::Attribute, "OrvelEngine.dll", "OrvelEngine", "EditModeAttribute")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(ComponentMenuAttribute, System::Attribute, "OrvelEngine.dll", "OrvelEngine", "ComponentMenuAttribute")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(ContextMenuAttribute, System::Attribute, "OrvelEngine.dll", "OrvelEngine", "ContextMenuAttribute")
{
    c.Sealed();
}
} // namespace OrvelEngine
