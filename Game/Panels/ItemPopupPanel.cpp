#include "Game/Panels/ItemPopupPanel.h"

#include <iterator>

#include "Game/Panels/PanelInstance.h"
#include "Game/Shell/AtlasManager.h"
#include "ScriptAPI/Transform.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(ItemPopupPanel, PanelBase, "Assembly-CSharp.dll", "", "ItemPopupPanel")
{
}

void ItemPopupPanel::Ctor()
{
    PanelBase::Ctor();
}

ItemPopupPanel* ItemPopupPanel::get_Instance()
{
    return LoadedPanel<ItemPopupPanel>(instance, kPrefabName);
}

void ItemPopupPanel::OnInit_Impl()
{
    Ref<OrvelEngine::Transform> header = get_transform()->Find(System::String::New(kHeaderChildName).Borrow());
    if (OrvelEngine::Object::op_Implicit(header.Get()))
        headerSprite = header->get_gameObject()->GetComponent<PexaSprite>();
}

void ItemPopupPanel::ShowKind(int32_t kind)
{
    if (kind < 0 || kind >= static_cast<int32_t>(std::size(kHeaderSprites)))
        return;
    AtlasManager::get_Instance()->SetSprite(managed::NullCheck(headerSprite.Get()),
                                            System::String::New(kHeaderSprites[kind]).Borrow(), true);
}

void ItemPopupPanel::Hide()
{
    SetVisible(false);
}
