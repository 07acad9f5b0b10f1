#pragma once
// The game's sound switches as the toolkit's sound components see them. The toolkit names no game class:
// the game fills `reader` when its sound manager starts; without it every side reads as off.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"

class PexaGameVolume : public System::Object
{
    ORVEL_CLASS(PexaGameVolume)
public:
    // The effect volume (isEffect) or the music volume, 0 while that side is switched off.
    using Reader = managed::Delegate<float(bool isEffect)>;
    ORVEL_DECLARE_STATIC_FIELD(reader, managed::Ref<Reader>);

    ORVEL_DECLARE_STATIC_METHOD(Read, float(bool isEffect));
};
