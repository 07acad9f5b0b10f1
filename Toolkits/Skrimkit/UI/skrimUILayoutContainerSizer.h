#pragma once
// Stacks its child layouts in a column from the top (or a row from the left) inside margins and with spacing:
// fixed children keep their own length, proportional ones take a percentage of what is still unclaimed, and the
// rest share what remains by weight.
#include "ScriptAPI/Math/Vector2.h"
#include "Toolkits/Skrimkit/UI/skrimUIBaseLayoutContainer.h"

namespace Skrimkit
{
class skrimUILayoutContainerSizer : public skrimUIBaseLayoutContainer
{
    ORVEL_CLASS(skrimUILayoutContainerSizer)
public:
    ORVEL_DECLARE_FIELD(horizontal, bool);
    ORVEL_DECLARE_FIELD(expand, bool);
    ORVEL_DECLARE_FIELD(margin, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(spacing, float);

    void Ctor();

    ORVEL_OVERRIDE(DoChildLayout, void());
};
} // namespace Skrimkit
