#pragma once
// SkillBarView: the four skill slots' HUD objects, each array indexed by skill slot.
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

class SkillBarView : public System::Object
{
    ORVEL_CLASS(SkillBarView)
public:
    static constexpr int32_t kSlotCount = 4;

    ORVEL_DECLARE_FIELD(buttonSprites, managed::Ref<managed::Array<PexaSprite>>);
    // The radial fill that shows a running skill.
    ORVEL_DECLARE_FIELD(activeSprites, managed::Ref<managed::Array<PexaSprite>>);
    ORVEL_DECLARE_FIELD(counts, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD(countLabels, managed::Ref<managed::Array<UILabel>>);
    ORVEL_DECLARE_FIELD(priceTags, managed::Ref<managed::Array<OrvelEngine::GameObject>>);

    void Ctor()
    {
        buttonSprites = managed::Array<PexaSprite>::New(kSlotCount);
        activeSprites = managed::Array<PexaSprite>::New(kSlotCount);
        counts = managed::Array<int32_t>::New(kSlotCount);
        countLabels = managed::Array<UILabel>::New(kSlotCount);
        priceTags = managed::Array<OrvelEngine::GameObject>::New(kSlotCount);
    }
};
