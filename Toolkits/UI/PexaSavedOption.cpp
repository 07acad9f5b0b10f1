#include "Toolkits/UI/PexaSavedOption.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaToggle.h"
#include "Toolkits/UI/UIPopupList.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(PexaSavedOption, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaSavedOption") {}

namespace
{
Ref<EventDelegate::Callback> SavedOptionHandler(PexaSavedOption* option, bool selection)
{
    return selection ? EventDelegate::Callback::Create<&PexaSavedOption::StoreSelection>(option)
                     : EventDelegate::Callback::Create<&PexaSavedOption::StoreState>(option);
}
} // namespace

Ref<String> PexaSavedOption::get_key()
{
    if (!String::IsNullOrEmpty(prefKey.Get()))
        return prefKey;
    Ref<String> name = get_gameObject()->get_name();
    return String::Concat(String::New(kKeyPrefix).Get(), name.Get());
}

void PexaSavedOption::Awake()
{
    popupList = GetComponent<UIPopupList>();
    toggle = GetComponent<PexaToggle>();
}

void PexaSavedOption::OnEnable()
{
    Ref<PexaSavedOption> keep(this);
    Ref<UIPopupList> list = popupList;
    Ref<PexaToggle> own = toggle;
    const bool hasList = Object::op_Implicit(list.Get());
    const bool hasToggle = Object::op_Implicit(own.Get());
    if (hasList)
        EventDelegate::Add(list->onChange.Get(), SavedOptionHandler(this, true).Get());
    if (hasToggle)
        EventDelegate::Add(own->onChange.Get(), SavedOptionHandler(this, false).Get());
    Ref<String> key = get_key();
    if (hasList)
    {
        Ref<String> stored = PlayerPrefs::GetString(key, String::New("").Get());
        if (!String::IsNullOrEmpty(stored.Get()))
            list->set_value(stored);
        return;
    }
    if (hasToggle)
    {
        own->set_value(PlayerPrefs::GetInt(key, 1) != 0);
        return;
    }
    Ref<String> stored = PlayerPrefs::GetString(key, String::New("").Get());
    Ref<managed::Array<PexaToggle>> children = GetComponentsInChildren<PexaToggle>(true);
    for (int32_t i = 0; i < children->get_Length(); ++i)
    {
        Ref<PexaToggle> child = (*children)[i];
        Ref<String> name = child->get_gameObject()->get_name();
        child->set_value(String::Equals(name.Get(), stored.Get()));
    }
}

void PexaSavedOption::OnDisable()
{
    Ref<UIPopupList> list = popupList;
    Ref<PexaToggle> own = toggle;
    if (Object::op_Implicit(list.Get()))
        EventDelegate::Remove(list->onChange.Get(), SavedOptionHandler(this, true).Get());
    if (Object::op_Implicit(own.Get()))
        EventDelegate::Remove(own->onChange.Get(), SavedOptionHandler(this, false).Get());
    if (Object::op_Implicit(list.Get()) || Object::op_Implicit(own.Get()))
        return;
    Ref<managed::Array<PexaToggle>> children = GetComponentsInChildren<PexaToggle>(true);
    for (int32_t i = 0; i < children->get_Length(); ++i)
    {
        Ref<PexaToggle> child = (*children)[i];
        if (child->get_value())
        {
            Ref<String> key = get_key();
            Ref<String> name = child->get_gameObject()->get_name();
            PlayerPrefs::SetString(key, name);
            return;
        }
    }
}

void PexaSavedOption::StoreSelection()
{
    Ref<UIPopupList> list = UIPopupList::current;
    if (!Object::op_Implicit(list.Get()))
        return;
    Ref<String> key = get_key();
    Ref<String> chosen = list->get_value();
    PlayerPrefs::SetString(key, chosen);
}

void PexaSavedOption::StoreState()
{
    Ref<PexaToggle> changed = PexaToggle::current;
    if (!Object::op_Implicit(changed.Get()))
        return;
    Ref<String> key = get_key();
    PlayerPrefs::SetInt(key, changed->get_value() ? 1 : 0);
}
