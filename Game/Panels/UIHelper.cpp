#include "Game/Panels/UIHelper.h"

ORVEL_DEFINE_CLASS(UIHelper, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "UIHelper")
{
}

void UIHelper::Awake()
{
    Instance = this;
}

void UIHelper::OnDestroy()
{
    if (Instance.Get() == this)
        Instance = nullptr;
}
