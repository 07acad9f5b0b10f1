#pragma once
// Puts the localised text for its key into the label on its object (or, for a field's own label, the field's
// placeholder), or a sprite name into its sprite, at start and whenever the language changes.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaLocalizer : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaLocalizer)
public:
    // Empty: the label's own text is the key, read once.
    ORVEL_DECLARE_FIELD(key, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(started, (.NotSerialized()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(set_value, void(System::String* value));
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(Start, void());
    // The localisation tables' language-change message.
    ORVEL_DECLARE_METHOD(OnLanguageChanged, void());
};
