#pragma once
// Slides a panel in from above and out below, shakes a target and pops a small panel up from below, and turns
// a toggle about its local X axis as it is switched.
#include "Toolkits/Skrimkit/Demos/skrimUIDemoBase.h"

namespace Skrimkit
{
class skrimUIToggleButton;

class skrimUIDemoPanels : public skrimUIDemoBase
{
    ORVEL_CLASS(skrimUIDemoPanels)
public:
    ORVEL_DECLARE_FIELD(shakeTarget, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(popup, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(popupRestPosition, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(slidingPanel, managed::Ref<OrvelEngine::Transform>);

    void Ctor();

    ORVEL_DECLARE_METHOD(SlidePanelRoutine, managed::Enumerator());
    ORVEL_DECLARE_METHOD(ShakeAndPopRoutine, managed::Enumerator());
    ORVEL_DECLARE_METHOD(DropPopupRoutine, managed::Enumerator());
    ORVEL_DECLARE_METHOD(OnToggleChanged, void(skrimUIToggleButton* toggle));
};
} // namespace Skrimkit
