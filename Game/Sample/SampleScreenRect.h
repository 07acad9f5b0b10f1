#pragma once
// A box in the UI root's units (from the screen's centre, y up) as the screen shows it: pixels from the top-left
// corner, the root's height scaled to the screen's. The sample's layout reports print these rectangles.
#include "ScriptAPI/Math/Vector3.h"

class PexaRoot;

struct SampleScreenRect
{
    float left, top, right, bottom;
};

SampleScreenRect SampleRootBoxOnScreen(PexaRoot* root, OrvelEngine::Vector3 low, OrvelEngine::Vector3 high);
