#include "Toolkits/Skrimkit/Sprites/skrimBuildTools.h"

namespace Skrimkit
{
ORVEL_DEFINE_CLASS(skrimBuildTools, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimBuildTools")
{
    c.Abstract();
    c.Sealed();
}
} // namespace Skrimkit
