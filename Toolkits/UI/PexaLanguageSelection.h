#pragma once
// Turns the drop-down list on its object into a language chooser: the list shows the languages the
// localisation store knows, starts on the current one, and a pick switches the language.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class UIPopupList;

class PexaLanguageSelection : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaLanguageSelection)
public:
    ORVEL_DECLARE_FIELD_WITH(list, (.NotSerialized()), managed::Ref<UIPopupList>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnLanguagePicked, void());
};
