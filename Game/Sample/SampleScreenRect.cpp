#include "Game/Sample/SampleScreenRect.h"

#include "ScriptAPI/Screen.h"
#include "Toolkits/UI/PexaRoot.h"

SampleScreenRect SampleRootBoxOnScreen(PexaRoot* root, OrvelEngine::Vector3 low, OrvelEngine::Vector3 high)
{
    const float width = static_cast<float>(OrvelEngine::Screen::get_width());
    const float height = static_cast<float>(OrvelEngine::Screen::get_height());
    const float scale = height / static_cast<float>(root->get_effectiveHeight());
    return {width / 2.0f + low.x * scale, height / 2.0f - high.y * scale, width / 2.0f + high.x * scale,
            height / 2.0f - low.y * scale};
}
