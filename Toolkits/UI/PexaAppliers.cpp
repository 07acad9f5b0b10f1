#include "Toolkits/UI/PexaAppliers.h"

#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaWidget.h"

using namespace OrvelEngine;

ORVEL_DEFINE_CLASS(PexaAlphaApplier, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaAlphaApplier") {}
ORVEL_DEFINE_CLASS(PexaColorApplier, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaColorApplier") {}

// The components are cached at start; Apply may be called again later by whoever changes the value.
void PexaAlphaApplier::Start()
{
    widget = GetComponent<PexaWidget>();
    panel = GetComponent<PexaPanel>();
    Apply();
}

void PexaAlphaApplier::Apply()
{
    if (Object::op_Implicit(widget.Get()))
        widget->set_alpha(alpha);
    if (Object::op_Implicit(panel.Get()))
        panel->set_alpha(alpha);
}

void PexaColorApplier::Start()
{
    widget = GetComponent<PexaWidget>();
    Apply();
}

void PexaColorApplier::Apply()
{
    if (Object::op_Implicit(widget.Get()))
        widget->set_color(color);
}
