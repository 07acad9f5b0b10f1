#include "Game/Shell/RoomBackground.h"

#include "Game/Data/GameState.h"
#include "Game/Data/TableManager.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"

using managed::Ref;
using OrvelEngine::Material;
using System::String;

ORVEL_DEFINE_CLASS(RoomBackground, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "RoomBackground") {}

namespace
{
Ref<String> RoomBackgroundColumn(RoomArtTable* table, int32_t column, int32_t row)
{
    switch (column)
    {
    case 0:
        return table->GetArtA(row);
    case 1:
        return table->GetArtB(row);
    default:
        return table->GetArtC(row);
    }
}
} // namespace

void RoomBackground::Ctor()
{
    byName = managed::New<MaterialMap>();
}

void RoomBackground::Awake()
{
    BuildMap();
}

void RoomBackground::BuildMap()
{
    Ref<managed::Array<Material>> list = materials;
    if (list == nullptr || list->get_Length() == 0 || byName->get_Count() != 0)
        return;
    for (int32_t i = 0; i < list->get_Length(); ++i)
    {
        Ref<Material> material = (*list)[i];
        if (!OrvelEngine::Object::op_Implicit(material.Get()))
            continue;
        Ref<String> name = material->get_name();
        if (!byName->ContainsKey(name))
            byName->Add(name, material);
    }
}

float RoomBackground::ScreenFactor(int32_t screenHeight)
{
    if (screenHeight >= 513 && screenHeight <= 768)
        return static_cast<float>(screenHeight) / 512.0f;
    return 1.0f;
}

void RoomBackground::Start()
{
    const float factor = ScreenFactor(OrvelEngine::Screen::get_height());
    Ref<RoomArtTable> table = TableManager::get_Instance()->roomArtTable;
    const int32_t row = static_cast<int32_t>(GameState::get_Instance()->get_SelectedRoomKind()) + 1;
    Ref<OrvelEngine::Transform> own = get_transform();
    for (int32_t column = 0; column < 3; ++column)
    {
        Ref<OrvelEngine::Transform> child = own->Find(String::New(kChildNames[column]).Get());
        Ref<Skrimkit::skrimBaseSprite> sprite = child->GetComponent<Skrimkit::skrimBaseSprite>();
        if (OrvelEngine::Object::op_Implicit(sprite.Get()))
            sprite->set_scale(OrvelEngine::Vector3(factor, factor, sprite->get_scale().z));
        Ref<String> name = RoomBackgroundColumn(table.Get(), column, row);
        if (name == nullptr || name->get_Length() == 0)
            name = table->GetArtA(1);
        Ref<Material> material;
        byName->TryGetValue(name, material);
        // The material carries its main texture with it.
        Ref<OrvelEngine::Renderer> renderer = child->GetComponent<OrvelEngine::Renderer>();
        renderer->set_material(material.Get());
    }
}
