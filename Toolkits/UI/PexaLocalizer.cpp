#include "Toolkits/UI/PexaLocalizer.h"

#include "Toolkits/UI/Localization.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaLocalizer, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaLocalizer") {}


void PexaLocalizer::set_value(System::String* value)
{
    Ref<PexaLocalizer> keep(this);
    if (System::String::IsNullOrEmpty(value))
        return;
    Ref<System::String> text(value);
    Ref<PexaWidget> widget = GetComponent<PexaWidget>();
    if (Ref<UILabel> label = Ref<UILabel>(managed::As<UILabel>(widget)); Object::op_Implicit(label.Get()))
    {
        Ref<UIInput> field = PexaTools::FindInAncestors<UIInput>(get_gameObject().Get());
        if (Object::op_Implicit(field.Get()) && Object::op_Equality(field->label.Get(), label.Get()))
            field->set_defaultText(text.Get());
        else
            label->set_text(text.Get());
        return;
    }
    if (Ref<PexaSprite> sprite = Ref<PexaSprite>(managed::As<PexaSprite>(widget)); Object::op_Implicit(sprite.Get()))
    {
        sprite->set_spriteName(text.Get());
        sprite->SnapToPixels();
    }
}

void PexaLocalizer::OnEnable()
{
    if (started)
        OnLanguageChanged();
}

void PexaLocalizer::Start()
{
    started = true;
    OnLanguageChanged();
}

void PexaLocalizer::OnLanguageChanged()
{
    Ref<PexaLocalizer> keep(this);
    if (System::String::IsNullOrEmpty(key.Get()))
        if (Ref<UILabel> label = GetComponent<UILabel>(); Object::op_Implicit(label.Get()))
            key = label->text;
    if (!System::String::IsNullOrEmpty(key.Get()))
        set_value(Localization::Get(key.Get()).Get());
}
