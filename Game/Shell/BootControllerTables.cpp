// The boot controller's two table loads: the whole asset is checked first, then the tables filled.
#include <string>
#include <vector>

#include "Game/Data/ConstantTables.h"
#include "Game/Shell/BootController.h"
#include "Game/Shell/BootTableText.h"

using managed::Array;
using managed::Ref;

namespace
{
[[noreturn]] void BootTablesRaise(OrvelEngine::TextAsset* asset, const char* table, const std::string& what)
{
    Ref<System::String> name = asset->get_name();
    managed::RaiseWithMessage(System::FormatException::Class(), "%s asset \"%s\", %s", table,
                              name->ToUtf8().c_str(), what.c_str());
}
} // namespace

void BootController::LoadGunLevels()
{
    Ref<OrvelEngine::TextAsset> asset = gunLevelAsset;
    Ref<System::String> text = managed::NullCheck(asset.Get())->get_text();
    std::vector<BootTableText::GunLevelRow> rows;
    std::string error;
    if (!BootTableText::ParseGunLevels(managed::NullCheck(text.Get())->ToUtf8(), rows, error))
        BootTablesRaise(asset, "Gun levels", error);

    Ref<Array<BootEntryGroup>> guns = GameConstants::get_GunLevels();
    for (int32_t gun = 0; gun < BootTableText::kGunCount; ++gun)
    {
        Ref<BootEntryGroup> group = managed::New<BootEntryGroup>();
        for (int32_t level = 0; level < BootTableText::kLevelsPerGun; ++level)
        {
            const BootTableText::GunLevelRow& row = rows[static_cast<size_t>(gun * BootTableText::kLevelsPerGun + level)];
            Ref<Array<float>> values = Array<float>::New(5);
            for (int32_t k = 0; k < 5; ++k)
                (*values)[k] = row.values[k];
            (*group->Entries)[level] = managed::New<BootEntry>(values, row.extra);
        }
        (*guns)[gun] = group;
    }
}

void BootController::LoadGroupFormations()
{
    Ref<OrvelEngine::TextAsset> asset = formationAsset;
    Ref<System::String> text = managed::NullCheck(asset.Get())->get_text();
    std::vector<BootTableText::FormationPair> pairs;
    std::string error;
    if (!BootTableText::ParseFormations(managed::NullCheck(text.Get())->ToUtf8(), pairs, error))
        BootTablesRaise(asset, "Group formations", error);

    Ref<GroupLayoutMap> layouts = GroupLayouts::get_Layouts();
    // Formations load once per process: a size already held is refused before anything is added.
    for (const BootTableText::FormationGroup& group : BootTableText::kFormationGroups)
    {
        if (layouts->ContainsKey(group.size))
            managed::RaiseArgument("An item with the same key has already been added.");
    }
    for (const BootTableText::FormationGroup& group : BootTableText::kFormationGroups)
    {
        Ref<Array<IntPairStruct>> offsets = Array<IntPairStruct>::New(group.size);
        for (int32_t i = 0; i < group.size; ++i)
        {
            const BootTableText::FormationPair& pair = pairs[static_cast<size_t>(group.firstLine + i)];
            (*offsets)[i].Set(pair.a, pair.b);
        }
        layouts->Add(group.size, offsets);
    }
}
