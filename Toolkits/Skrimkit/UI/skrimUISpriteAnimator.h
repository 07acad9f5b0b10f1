#pragma once
// The toolkit's sprite animator advanced on the UI's unscaled clock, so it plays while the game is paused.
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimator.h"

namespace Skrimkit
{
class skrimUISpriteAnimator : public skrimSpriteAnimator
{
    ORVEL_CLASS(skrimUISpriteAnimator)
public:
    ORVEL_OVERRIDE(LateUpdate, void());
};
} // namespace Skrimkit
