#pragma once
// HelpTextView: a small block of playing hints. It binds its frame, labels and icons by fixed paths and fills
// the labels from the game's text table; it binds from both its start-up messages, the second changing nothing.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaSprite;
class UILabel;

class HelpTextView : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(HelpTextView)
public:
    ORVEL_DECLARE_FIELD_WITH(frame, (.Private()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(hint1, (.Private()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(hint2, (.Private()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(hint3, (.Private()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(hint4, (.Private()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(iconA, (.Private()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(iconB, (.Private()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(extra, (.Private()), managed::Ref<OrvelEngine::GameObject>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    // Missing children are skipped: what exists is bound and filled.
    ORVEL_DECLARE_METHOD(Bind, void());
};
