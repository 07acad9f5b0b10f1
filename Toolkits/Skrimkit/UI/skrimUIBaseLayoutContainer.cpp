#include "Toolkits/Skrimkit/UI/skrimUIBaseLayoutContainer.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Skrimkit
{
using managed::Ref;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(skrimUIBaseLayoutContainer, skrimUILayout, "Assembly-CSharp-firstpass.dll", "", "skrimUIBaseLayoutContainer")
{
    c.Abstract();
}

void skrimUIBaseLayoutContainer::Reshape_Impl(Vector3 dMin, Vector3 dMax, bool)
{
    Ref<skrimUIBaseLayoutContainer> keep(this);
    MoveCornersToOrigin(dMin, dMax, false);
    DoChildLayout();
    OnChangeContent.Raise();
}

void skrimUIBaseLayoutContainer::DoChildLayout_Impl() {}

void skrimUIBaseLayoutContainer::AddLayoutItem(skrimUILayout* layout, skrimUILayoutEntry* entry)
{
    InsertLayoutItem(layout, entry, layoutItems->get_Count());
}

void skrimUIBaseLayoutContainer::InsertLayoutItem(skrimUILayout* layout, skrimUILayoutEntry* entry, int32_t index)
{
    Ref<skrimUILayoutEntry> kept(entry);
    kept->layout = Ref<skrimUILayout>(layout);
    kept->gameObj = layout->get_gameObject();
    layoutItems->Insert(index, kept);
    layout->get_transform()->set_parent(get_transform().Get());
    Refresh();
}

void skrimUIBaseLayoutContainer::RemoveLayoutItem(skrimUILayout* layout)
{
    for (int32_t i = 0; i < layoutItems->get_Count(); ++i)
    {
        Ref<skrimUILayoutEntry> entry = layoutItems->get_Item(i);
        if (entry == nullptr || entry->layout.Get() != layout)
            continue;
        layoutItems->RemoveAt(i);
        layout->get_transform()->set_parent(nullptr);
        break;
    }
    Refresh();
}

OrvelEngine::Vector2 skrimUIBaseLayoutContainer::GetInnerSize()
{
    return innerSize;
}
} // namespace Skrimkit
