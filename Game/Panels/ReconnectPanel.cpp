#include "Game/Panels/ReconnectPanel.h"

#include "Game/Data/GameUtil.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Data/PanelDepths.h"
#include "Game/Panels/NoticePanelsLayout.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelPaths.h"
#include "Game/Shell/SceneRoot.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(ReconnectPanel, PanelBase, "Assembly-CSharp.dll", "", "ReconnectPanel")
{
}

namespace
{
constexpr int32_t kReconnectDepthEntry = 18;
} // namespace

void ReconnectPanel::Ctor()
{
    PanelBase::Ctor();
}

ReconnectPanel* ReconnectPanel::get_Instance()
{
    if (OrvelEngine::Object::op_Implicit(instance.Get()))
        return instance;
    Ref<PexaRoot> root = SceneRoot::get_Instance()->GetUIRoot();
    if (!OrvelEngine::Object::op_Implicit(root.Get()))
        return nullptr;
    Ref<System::String> path = bcl::Format(System::String::New(PanelPaths::kPanelPathFormat).Borrow(), ORVEL_STR(kPrefabName));
    Ref<OrvelEngine::Transform> found = root->get_transform()->Find(path.Get());
    if (!OrvelEngine::Object::op_Implicit(found.Get()))
        return nullptr;
    instance = found->get_gameObject()->GetComponent<ReconnectPanel>();
    if (instance != nullptr)
        instance->EnsureInit();
    return instance;
}

void ReconnectPanel::OnInit_Impl()
{
    Ref<ReconnectPanel> keep(this);
    if (Ref<PexaPanel> own = get_gameObject()->GetComponent<PexaPanel>())
        own->set_depth(PanelDepths::Get(kReconnectDepthEntry));
    if (Ref<UILabel> text = panelchildren::ChildPart<UILabel>(this, NoticePanelsLayout::reconnect::kText))
        text->set_text(GameUtil::GetText(kLabelText).Borrow());
}

void ReconnectPanel::Show()
{
    SetVisible(true);
}

void ReconnectPanel::Open()
{
    HandlerCalls::Record("ReconnectPanel.Open");
    if (Ref<ReconnectPanel> panel = get_Instance())
        panel->Show();
    if (shown)
        return;
    shown = true;
    OrvelEngine::Debug::Log(System::String::New(kOpenedLine).Borrow());
}

void ReconnectPanel::Hide()
{
    shown = false;
    if (Ref<ReconnectPanel> panel = get_Instance())
        panel->SetVisible(false);
}
