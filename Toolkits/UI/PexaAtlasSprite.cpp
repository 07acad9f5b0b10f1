#include "Toolkits/UI/PexaAtlasSprite.h"

using namespace managed::literals;

ORVEL_DEFINE_CLASS(PexaAtlasSprite, System::Object, "Assembly-CSharp.dll", "", "PexaAtlasSprite")
{
    c.Serializable();
}

void PexaAtlasSprite::Ctor()
{
    name = "Sprite"_s;
}
