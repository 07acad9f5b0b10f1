#include "Toolkits/UI/PexaLanguageSelection.h"

#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/Localization.h"
#include "Toolkits/UI/UIPopupList.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaLanguageSelection, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaLanguageSelection") {}

void PexaLanguageSelection::Start()
{
    Ref<UIPopupList> found = GetComponent<UIPopupList>();
    list = found;
    if (!Object::op_Implicit(found.Get()))
        return;
    // The combined table, loaded on first use, is where the known names come from.
    Localization::get_dictionary();
    Ref<System::String> current = Localization::get_language();
    if (Ref<Localization::Names> known = Localization::languageNames; known != nullptr)
    {
        Ref<UIPopupList::Items> items = found->items;
        if (items == nullptr)
        {
            items = managed::New<UIPopupList::Items>();
            found->items = items;
        }
        items->Clear();
        for (int32_t i = 0; i < known->get_Length(); ++i)
        {
            Ref<System::String> name = (*known)[i];
            items->Add(name.Get());
        }
        found->set_value(current.Get());
    }
    // Added after the value is set: the start's own change is no pick.
    EventDelegate::Add(found->onChange.Get(), EventDelegate::Callback::Create<&PexaLanguageSelection::OnLanguagePicked>(this).Get());
}

void PexaLanguageSelection::OnLanguagePicked()
{
    Ref<UIPopupList> reporting = UIPopupList::current;
    if (!Object::op_Implicit(reporting.Get()))
        return;
    Ref<System::String> picked = reporting->get_value();
    Localization::set_language(picked.Get());
}
