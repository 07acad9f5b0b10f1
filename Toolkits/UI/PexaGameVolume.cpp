#include "Toolkits/UI/PexaGameVolume.h"

ORVEL_DEFINE_CLASS(PexaGameVolume, System::Object, "Assembly-CSharp.dll", "", "PexaGameVolume") {}

float PexaGameVolume::Read(bool isEffect)
{
    managed::Ref<Reader> current = reader;
    return current == nullptr ? 0.0f : current->Invoke(isEffect);
}
