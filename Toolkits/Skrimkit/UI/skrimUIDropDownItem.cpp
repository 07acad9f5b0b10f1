#include "Toolkits/Skrimkit/UI/skrimUIDropDownItem.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"
#include "Toolkits/Skrimkit/UI/skrimUIUpDownHoverButton.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Object;
using Action = managed::Delegate<void()>;

ORVEL_DEFINE_CLASS(skrimUIDropDownItem, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimUIDropDownItem")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUIDropDownItem"_s);
    });
}

int32_t skrimUIDropDownItem::get_Index() { return index; }
void skrimUIDropDownItem::set_Index(int32_t value) { index = value; }

Ref<System::String> skrimUIDropDownItem::get_LabelText()
{
    Ref<skrimTextMesh> shown = label;
    if (shown == nullptr)
        managed::RaiseNullReference();
    return shown->get_text();
}

void skrimUIDropDownItem::set_LabelText(System::String* value)
{
    Ref<skrimTextMesh> shown = label;
    if (shown == nullptr)
        managed::RaiseNullReference();
    shown->set_text(value);
    skrimTextMesh::FlushPendingCommits();
}

void skrimUIDropDownItem::OnEnable()
{
    if (Ref<skrimUIItem> item = uiItem; Object::op_Implicit(item.Get()))
        item->OnClick += Action::Create<&skrimUIDropDownItem::ItemClicked>(this);
}

void skrimUIDropDownItem::OnDisable()
{
    if (Ref<skrimUIItem> item = uiItem; Object::op_Implicit(item.Get()))
        item->OnClick -= Action::Create<&skrimUIDropDownItem::ItemClicked>(this);
}

void skrimUIDropDownItem::ItemClicked()
{
    Ref<skrimUIDropDownItem> keep(this);
    OnItemSelected.Raise(this);
}
} // namespace Skrimkit
