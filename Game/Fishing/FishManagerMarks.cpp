// The marks a spawned fish wears (drops and special kinds) and the skins of special objects.
#include <string>

#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/TableNames.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"

using managed::Ref;
using OrvelEngine::Transform;
using Skrimkit::skrimBaseSprite;

namespace
{
void MarksShowSprite(Transform* holder, System::String* name)
{
    if (!OrvelEngine::Object::op_Implicit(holder))
        return;
    if (Ref<skrimBaseSprite> sprite = holder->GetComponent<skrimBaseSprite>())
        sprite->SetSprite(name);
}

void MarksShowChild(Transform* root, const char* name)
{
    Ref<Transform> child = root->Find(managed::InternLiteral(name));
    if (OrvelEngine::Object::op_Implicit(child.Get()))
        child->get_gameObject()->SetActive(true);
}

template <class T>
Ref<T> MarksEntryOrNull(managed::Array<T>* table, int32_t index)
{
    if (table == nullptr || index < 0 || index >= table->get_Length())
        return nullptr;
    return (*table)[index];
}
} // namespace

void FishManager::DecorateFish(Transform* fishObject, int32_t dropCode, int32_t kind)
{
    Ref<Transform> body(managed::NullCheck(fishObject));
    if (dropCode >= 41 && dropCode <= 45)
    {
        const std::string name = std::string(TableNames::kFishDropSpritePrefix) + std::to_string(dropCode);
        MarksShowSprite(body.Get(), System::String::New(name).Get());
    }
    else if (dropCode != -1)
    {
        Ref<Transform> mark = body->Find(ORVEL_STR(TableNames::kFishDropMark));
        if (OrvelEngine::Object::op_Implicit(mark.Get()))
        {
            mark->get_gameObject()->SetActive(true);
            MarksShowSprite(mark.Get(), GetMarkSprite(dropCode).Get());
        }
    }
    if (kind == 19)
        MarksShowChild(body.Get(), TableNames::kFishValueMark);
    else if (kind == 23)
        MarksShowChild(body.Get(), TableNames::kFishBombMark);
    else if (kind == 24)
        MarksShowChild(body.Get(), TableNames::kFishTrioMark);
}

Ref<System::String> FishManager::GetMarkSprite(int32_t dropCode)
{
    return (*managed::NullCheck(markSprites.Get()))[dropCode == 14 ? 5 : dropCode];
}

Ref<Transform> FishManager::GetSpecialPrefab(int32_t id)
{
    return (*managed::NullCheck(specialPrefabs.Get()))[id >= 41 && id <= 45 ? id - 41 : id];
}

void FishManager::ApplySkin(Transform* target, int32_t index)
{
    Ref<Transform> root(managed::NullCheck(target));
    MarksShowSprite(root->Find(ORVEL_STR(TableNames::kFishSkinA)).Get(), MarksEntryOrNull(skinSpritesA.Get(), index).Get());
    MarksShowSprite(root->Find(ORVEL_STR(TableNames::kFishSkinB)).Get(), MarksEntryOrNull(skinSpritesB.Get(), index).Get());
    Ref<System::String> third = MarksEntryOrNull(skinSpritesC.Get(), index);
    for (int32_t k = 0; k < 4; ++k)
    {
        const std::string name = std::string(TableNames::kFishSkinPrefix) + std::to_string(k);
        MarksShowSprite(root->Find(System::String::New(name).Get()).Get(), third.Get());
    }
}
