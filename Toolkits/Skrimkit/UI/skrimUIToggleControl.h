#pragma once
// A toggle button under a component name of its own.
#include "Toolkits/Skrimkit/UI/skrimUIToggleButton.h"

namespace Skrimkit
{
class skrimUIToggleControl : public skrimUIToggleButton
{
    ORVEL_CLASS(skrimUIToggleControl)
};
} // namespace Skrimkit
