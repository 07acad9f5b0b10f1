#include "Game/Panels/ProgressRow.h"

#include "Game/Panels/PanelChildren.h"
#include "Toolkits/UI/PexaProgressBar.h"
#include "Toolkits/UI/UILabel.h"

ORVEL_DEFINE_CLASS(ProgressRow, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "ProgressRow") {}

void ProgressRow::SetText(System::String* text)
{
    if (panelchildren::Exists(textLabel.Get()))
        textLabel->set_text(text);
}

void ProgressRow::SetProgress(float value)
{
    if (panelchildren::Exists(progressBar.Get()))
        progressBar->set_value(value);
}

void ProgressRow::SetMarkShown(bool shown)
{
    panelchildren::SetShown(markObject, shown);
}
