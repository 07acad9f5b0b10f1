#pragma once
// The start screen's panels built under a panel container as their prefabs lay them out (the child-name
// table the code reads), for tests that need them present without their prefabs.
#include <string>

#include "Game/Panels/AccountPanel.h"
#include "Game/Panels/LoginPanel.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/MessageBoxParts.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Panels/StartScreenLayout.h"
#include "Game/Panels/WebViewPanel.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

namespace startscreentest
{
inline managed::Ref<OrvelEngine::GameObject> Child(OrvelEngine::GameObject* parent, const char* name)
{
    managed::Ref<OrvelEngine::GameObject> child = managed::New<OrvelEngine::GameObject>(System::String::New(name));
    managed::Ref<OrvelEngine::Transform> parentTransform = parent->get_transform();
    child->get_transform()->set_parent(parentTransform);
    return child;
}

// Shown, with its two fields set as the prefab sets them; its start-up runs at the next frame.
inline managed::Ref<LoginPanel> BuildLoginPanel(OrvelEngine::GameObject* container)
{
    managed::Ref<OrvelEngine::GameObject> object = Child(container, LoginPanelLayout::kPrefabName);
    object->AddComponent<PexaPanel>();
    managed::Ref<UIInput> name = Child(object, LoginPanelLayout::kNameInput)->AddComponent<UIInput>();
    managed::Ref<UIInput> password = Child(object, LoginPanelLayout::kPasswordInput)->AddComponent<UIInput>();
    Child(object, LoginPanelLayout::kWebPageButton);
    managed::Ref<LoginPanel> panel = object->AddComponent<LoginPanel>();
    panel->nameInput = name;
    panel->passwordInput = password;
    return panel;
}

// A button of the panel as its prefab has it: a collider of its size at its place (a button takes clicks
// only with one), and a click list naming one of the panel's actions. An existing child of the name is used.
inline managed::Ref<OrvelEngine::GameObject> AddPrefabButton(PanelBase* panel, const char* name, const char* action,
                                                             OrvelEngine::Vector3 place = OrvelEngine::Vector3(0, 0, 0),
                                                             OrvelEngine::Vector3 size = OrvelEngine::Vector3(1, 1, 1))
{
    managed::Ref<OrvelEngine::GameObject> owner = panel->get_gameObject();
    managed::Ref<OrvelEngine::Transform> found = owner->get_transform()->Find(System::String::New(name).Borrow());
    managed::Ref<OrvelEngine::GameObject> object = found != nullptr ? found->get_gameObject() : Child(owner, name);
    object->get_transform()->set_localPosition(place);
    object->AddComponent<OrvelEngine::BoxCollider>()->set_size(size);
    managed::Ref<PexaButton> button = object->AddComponent<PexaButton>();
    managed::Ref<EventDelegate> entry = managed::New<EventDelegate>(panel, System::String::New(action).Borrow());
    EventDelegate::Add(button->onClick.Get(), entry.Get());
    return object;
}

// Hidden, as the prefab leaves it; the component not yet initialised.
inline managed::Ref<OrvelEngine::GameObject> BuildAccountPanel(OrvelEngine::GameObject* container)
{
    managed::Ref<OrvelEngine::GameObject> object = Child(container, AccountPanelLayout::kPrefabName);
    object->AddComponent<PexaPanel>();
    Child(object, AccountPanelLayout::kCloseButton);
    Child(object, AccountPanelLayout::kCaption)->AddComponent<UILabel>();
    for (const char* input : {AccountPanelLayout::kPhoneInput, AccountPanelLayout::kPasswordInput,
                              AccountPanelLayout::kCodeInput})
        Child(object, input)->AddComponent<UIInput>();
    managed::Ref<OrvelEngine::GameObject> code = Child(object, AccountPanelLayout::kCodeButton);
    code->AddComponent<PexaButton>();
    Child(code, AccountPanelLayout::kCountdownLabel)->AddComponent<UILabel>();
    Child(object, AccountPanelLayout::kSubmitButton);
    object->SetActive(false);
    object->AddComponent<AccountPanel>();
    return object;
}

// Hidden, as the prefab leaves it.
inline managed::Ref<OrvelEngine::GameObject> BuildWebViewPanel(OrvelEngine::GameObject* container)
{
    managed::Ref<OrvelEngine::GameObject> object = Child(container, WebViewPanelLayout::kPrefabName);
    object->AddComponent<PexaPanel>();
    Child(object, WebViewPanelLayout::kContent);
    object->SetActive(false);
    object->AddComponent<WebViewPanel>();
    return object;
}
// The waiting panel and the message box, hidden as their prefabs are.
inline void BuildWaitingPanelAndMessageBox(OrvelEngine::GameObject* container)
{
    managed::Ref<OrvelEngine::GameObject> waiting = Child(container, WaitingPanel::kPrefabName);
    waiting->SetActive(false);
    waiting->AddComponent<PexaPanel>();
    waiting->AddComponent<WaitingPanel>();
    managed::Ref<OrvelEngine::GameObject> box = Child(container, MessageBoxParts::kPrefabName);
    box->SetActive(false);
    box->AddComponent<PexaPanel>();
    Child(box, MessageBoxParts::kTextLabel)->AddComponent<UILabel>();
    Child(box, MessageBoxParts::kOkButton);
    Child(box, MessageBoxParts::kQuitButton);
    box->AddComponent<MessageBox>();
}
} // namespace startscreentest
