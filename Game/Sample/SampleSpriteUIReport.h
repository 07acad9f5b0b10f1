#pragma once
// The "Sprite UI" level's report: it logs the presses, releases, clicks and up events of items A, B and C, the
// toggle group's selection, the multi-state toggle's state and where the drag item is let go. On start it hands
// the sizer its three child layouts (each carrying its sprite), so the column lays them out.
#include "Platform/Managed/Array.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"
#include "Toolkits/Skrimkit/UI/skrimUIDragItem.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"
#include "Toolkits/Skrimkit/UI/skrimUILayoutContainerSizer.h"
#include "Toolkits/Skrimkit/UI/skrimUIMultiStateToggleButton.h"
#include "Toolkits/Skrimkit/UI/skrimUIToggleButtonGroup.h"

class SampleSpriteUIReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleSpriteUIReport)
public:
    ORVEL_DECLARE_FIELD(items, managed::Ref<managed::Array<Skrimkit::skrimUIItem>>);
    ORVEL_DECLARE_FIELD(group, managed::Ref<Skrimkit::skrimUIToggleButtonGroup>);
    ORVEL_DECLARE_FIELD(multiState, managed::Ref<Skrimkit::skrimUIMultiStateToggleButton>);
    ORVEL_DECLARE_FIELD(drag, managed::Ref<Skrimkit::skrimUIDragItem>);
    ORVEL_DECLARE_FIELD(sizer, managed::Ref<Skrimkit::skrimUILayoutContainerSizer>);
    ORVEL_DECLARE_FIELD(sizerChildren, managed::Ref<managed::Array<Skrimkit::skrimUILayout>>);
    ORVEL_DECLARE_FIELD(sizerSprites, managed::Ref<managed::Array<Skrimkit::skrimBaseSprite>>);

    ORVEL_DECLARE_METHOD(Start, void());

private:
    void Heard(Skrimkit::skrimUIItem* item, const char* what);
    void LayOutSizer();
};
