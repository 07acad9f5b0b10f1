#pragma once
// At a fixed frame the demo level's two ring sprite renderers trade sprites and the front one takes a new tint;
// the script logs the front's new sprite (its rectangle, scale, border and outer texture coordinates) and the
// bounds of the demo line, so a player run shows what scripts read of sprites and of a line's renderer.
#include <cstdint>

#include "Game/Sample/SampleSpriteSwapLook.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleSpriteSwap : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleSpriteSwap)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Done, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
};
