#pragma once
// The avatar chooser of panel prefabs and its options.
#include <cstdint>
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaSprite;

// One avatar of the chooser: its check mark and the avatar's number.
class AvatarOption : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(AvatarOption)
public:
    ORVEL_DECLARE_FIELD(checkMark, managed::Ref<OrvelEngine::Component>);
    ORVEL_DECLARE_FIELD(avatarId, int32_t);
    void Ctor() {}
};

// The avatar chooser: a list of options with check marks over the chosen avatar's picture.
class AvatarPicker : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(AvatarPicker)
public:
    ORVEL_DECLARE_FIELD(optionList, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(avatarSprite, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(options, managed::Ref<managed::Array<AvatarOption>>);
    ORVEL_DECLARE_FIELD(chosenAvatarId, int32_t);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(ShowList, void());
    ORVEL_DECLARE_METHOD(HideList, void());
    // The picture shows the avatar; exactly the options of that number are checked.
    ORVEL_DECLARE_METHOD(SetAvatar, void(int32_t id));
    ORVEL_DECLARE_METHOD(OnOptionClick, void(OrvelEngine::GameObject* clicked));
    ORVEL_DECLARE_METHOD(Submit, void());
};
