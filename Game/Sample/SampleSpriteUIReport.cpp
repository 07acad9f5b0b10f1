#include "Game/Sample/SampleSpriteUIReport.h"

#include <string>

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

using managed::Ref;
using OrvelEngine::Object;
using Skrimkit::skrimUIItem;

ORVEL_DEFINE_CLASS(SampleSpriteUIReport, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleSpriteUIReport") {}

namespace
{
void SpriteUIReport(const std::string& line)
{
    OrvelEngine::Debug::Log(System::String::New("SampleSpriteUIReport: " + line).Get());
}
} // namespace

void SampleSpriteUIReport::Heard(skrimUIItem* item, const char* what)
{
    SpriteUIReport(item->get_name()->ToUtf8() + " " + what);
}

void SampleSpriteUIReport::Start()
{
    using ItemHandler = managed::Delegate<void(skrimUIItem*)>;
    Ref<SampleSpriteUIReport> self(this);
    if (items != nullptr)
    {
        for (Ref<skrimUIItem> item : *items)
        {
            if (!Object::op_Implicit(item.Get()))
                continue;
            item->OnDownItem += ItemHandler::Create([self](skrimUIItem* i) { self->Heard(i, "down"); });
            item->OnUpItem += ItemHandler::Create([self](skrimUIItem* i) { self->Heard(i, "up"); });
            item->OnClickItem += ItemHandler::Create([self](skrimUIItem* i) { self->Heard(i, "click"); });
            item->OnReleaseItem += ItemHandler::Create([self](skrimUIItem* i) { self->Heard(i, "release"); });
        }
    }
    if (Object::op_Implicit(group.Get()))
        group->OnChange += managed::Delegate<void(Skrimkit::skrimUIToggleButtonGroup*)>::Create(
            [](Skrimkit::skrimUIToggleButtonGroup* g) { SpriteUIReport("the group is at index " + std::to_string(g->get_SelectedIndex())); });
    if (Object::op_Implicit(multiState.Get()))
        multiState->OnStateToggle += managed::Delegate<void(Skrimkit::skrimUIMultiStateToggleButton*)>::Create(
            [](Skrimkit::skrimUIMultiStateToggleButton* m) { SpriteUIReport("the multi-state toggle shows state " + std::to_string(m->get_Index())); });
    Ref<Skrimkit::skrimUIDragItem> dragged = drag;
    if (Object::op_Implicit(dragged.Get()) && Object::op_Implicit(dragged->uiItem.Get()))
    {
        auto where = [dragged](const char* when) {
            const float x = dragged->get_transform()->get_position().x;
            SpriteUIReport(std::string("the drag item ") + when + " at x " + bcl::Format(ORVEL_STR("{0:F3}"), x)->ToUtf8());
        };
        where("starts");
        dragged->uiItem->OnRelease += managed::Delegate<void()>::Create([where] { where("is let go"); });
    }
    LayOutSizer();
}

void SampleSpriteUIReport::LayOutSizer()
{
    Ref<Skrimkit::skrimUILayoutContainerSizer> column = sizer;
    if (!Object::op_Implicit(column.Get()) || sizerChildren == nullptr || sizerSprites == nullptr)
        return;
    const int32_t count = sizerChildren->get_Length();
    for (int32_t i = 0; i < count && i < sizerSprites->get_Length(); ++i)
    {
        Ref<Skrimkit::skrimUILayout> child = (*sizerChildren)[i];
        Ref<Skrimkit::skrimBaseSprite> sprite = (*sizerSprites)[i];
        if (!Object::op_Implicit(child.Get()) || !Object::op_Implicit(sprite.Get()))
            continue;
        // The sprite follows every edge of its layout's box.
        Ref<Skrimkit::skrimUILayoutEntry> carried = managed::New<Skrimkit::skrimUILayoutEntry>();
        carried->sprite = sprite;
        carried->gameObj = sprite->get_gameObject();
        carried->snapLeft = carried->snapRight = carried->snapTop = carried->snapBottom = true;
        child->layoutItems->Add(carried);
        column->AddLayoutItem(child.Get(), managed::New<Skrimkit::skrimUILayoutEntry>().Get());
    }
    const OrvelEngine::Vector3 top = (*sizerChildren)[0]->GetMaxBounds();
    const OrvelEngine::Vector3 bottom = (*sizerChildren)[0]->GetMinBounds();
    SpriteUIReport("the sizer's first child spans y " + bcl::Format(ORVEL_STR("{0:F2} to {1:F2}"), bottom.y, top.y)->ToUtf8());
}
