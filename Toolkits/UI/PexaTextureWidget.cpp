#include "Toolkits/UI/PexaTextureWidget.h"

ORVEL_DEFINE_CLASS(PexaTextureWidget, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaTextureWidget") {}

void PexaTextureWidget::Ctor()
{
    m_UVRect = OrvelEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

OrvelEngine::Rect PexaTextureWidget::get_uvRect()
{
    return m_UVRect;
}

void PexaTextureWidget::set_uvRect(OrvelEngine::Rect value)
{
    m_UVRect = value;
}
