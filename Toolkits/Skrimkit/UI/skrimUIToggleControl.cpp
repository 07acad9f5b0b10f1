#include "Toolkits/Skrimkit/UI/skrimUIToggleControl.h"

#include "ScriptAPI/ComponentAttributes.h"

namespace Skrimkit
{
using namespace managed::literals;

ORVEL_DEFINE_CLASS(skrimUIToggleControl, skrimUIToggleButton, "Assembly-CSharp-firstpass.dll", "", "skrimUIToggleControl")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUIToggleControl"_s);
    });
}
} // namespace Skrimkit
