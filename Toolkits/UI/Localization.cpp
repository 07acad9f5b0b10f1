#include "Toolkits/UI/Localization.h"

ORVEL_DEFINE_CLASS(Localization, System::Object, "Assembly-CSharp.dll", "", "Localization") {}

managed::Ref<System::String> Localization::Get(System::String* key)
{
    return managed::Ref<System::String>(key);
}
