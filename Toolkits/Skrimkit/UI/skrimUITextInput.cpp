#include "Toolkits/Skrimkit/UI/skrimUITextInput.h"

#include <string>

#include "ScriptAPI/Application.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Fonts/skrimFontData.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"
#include "Toolkits/Skrimkit/UI/skrimUICamera.h"
#include "Toolkits/Skrimkit/UI/skrimUIManager.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::GameObject;
using OrvelEngine::Object;
using OrvelEngine::Vector3;
using System::String;
using Action = managed::Delegate<void()>;
using ReshapeHandler = managed::Delegate<void(Vector3, Vector3)>;

namespace
{
bool InputLive(Object* object) { return Object::op_Implicit(object); }

// The engine's platform numbers of the two editors, where no on-screen keyboard opens.
constexpr int32_t kEditorPlatforms[] = {0, 7};

constexpr char16_t kBackspace = u'\b', kLineFeed = u'\n', kCarriageReturn = u'\r', kTab = u'\t', kEscape = 27;

float RenderedHalfWidth(skrimTextMesh* label)
{
    Ref<OrvelEngine::Renderer> renderer = managed::Cast<OrvelEngine::Renderer>(label->get_renderer().Get());
    return InputLive(renderer.Get()) ? renderer->get_bounds().get_extents().x : 0.0f;
}
} // namespace

ORVEL_DEFINE_CLASS(skrimUITextInput, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimUITextInput")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUITextInput"_s);
    });
}

void skrimUITextInput::Ctor()
{
    fieldLength = 1.0f;
    maxCharacterLength = 30;
    passwordChar = "*"_s;
    textChangeMethodName = String::Empty();
    text = String::Empty();
}

Ref<String> skrimUITextInput::get_Text() { return text; }

void skrimUITextInput::set_Text(String* value)
{
    Ref<String> next = value != nullptr ? Ref<String>(value) : Ref<String>(String::Empty());
    if (String::Equals(text.Get(), next.Get()))
        return;
    if (next->get_Length() > maxCharacterLength)
        next = next->Substring(0, maxCharacterLength < 0 ? 0 : maxCharacterLength);
    text = next;
    Redisplay(text.Get());
    if (isSelected)
        SetCursorPosition();
}

bool skrimUITextInput::get_IsFocus() { return isSelected; }

void skrimUITextInput::SetFocus(bool focus)
{
    if (focus && !isSelected)
        GainFocus();
    else if (!focus && isSelected)
        LoseFocus();
}

Ref<skrimUILayout> skrimUITextInput::get_LayoutItem() { return layoutItem; }

void skrimUITextInput::set_LayoutItem(skrimUILayout* layout)
{
    if (layoutItem.Get() == layout)
        return;
    if (InputLive(layoutItem.Get()))
        layoutItem->OnReshape -= ReshapeHandler::Create<&skrimUITextInput::LayoutReshaped>(this);
    layoutItem = Ref<skrimUILayout>(layout);
    if (InputLive(layout))
        layout->OnReshape += ReshapeHandler::Create<&skrimUITextInput::LayoutReshaped>(this);
}

Ref<GameObject> skrimUITextInput::get_SendMessageTarget()
{
    return InputLive(uiItem.Get()) ? uiItem->messageTarget : Ref<GameObject>();
}

void skrimUITextInput::set_SendMessageTarget(GameObject* target)
{
    if (InputLive(uiItem.Get()))
        uiItem->messageTarget = Ref<GameObject>(target);
}

void skrimUITextInput::Redisplay(String* shown)
{
    Ref<String> t(shown);
    if (isPasswordField)
    {
        const char16_t mask = String::IsNullOrEmpty(passwordChar.Get()) ? kDefaultMask : passwordChar->get_Chars(0);
        const std::u16string masked(size_t(t->get_Length()), mask);
        t = String::NewUtf16(masked.data(), int32_t(masked.size()));
    }
    Ref<skrimTextMesh> label = inputLabel;
    if (label == nullptr)
        managed::RaiseNullReference();
    for (;;)
    {
        label->set_text(t.Get());
        skrimTextMesh::FlushPendingCommits();
        if (!(fieldLength < 2.0f * RenderedHalfWidth(label.Get())) || t->get_Length() == 0)
            break;
        t = t->Substring(1);
    }
    if (t->get_Length() != 0 || listenForKeyboardText)
        HidePlaceholder();
    else
        ShowPlaceholder();
}

void skrimUITextInput::ShowPlaceholder()
{
    if (isDisplayTextShown)
        return;
    isDisplayTextShown = true;
    if (Ref<skrimTextMesh> placeholder = emptyDisplayLabel; InputLive(placeholder.Get()))
    {
        placeholder->set_text(emptyDisplayText.Get() != nullptr ? emptyDisplayText.Get() : String::Empty());
        skrimTextMesh::FlushPendingCommits();
        placeholder->get_gameObject()->SetActive(true);
    }
    if (Ref<skrimTextMesh> label = inputLabel; InputLive(label.Get()))
        label->get_gameObject()->SetActive(false);
}

void skrimUITextInput::HidePlaceholder()
{
    if (!isDisplayTextShown)
        return;
    isDisplayTextShown = false;
    if (Ref<skrimTextMesh> placeholder = emptyDisplayLabel; InputLive(placeholder.Get()))
        placeholder->get_gameObject()->SetActive(false);
    if (Ref<skrimTextMesh> label = inputLabel; InputLive(label.Get()))
        label->get_gameObject()->SetActive(true);
}

void skrimUITextInput::SetLook()
{
    if (InputLive(unSelectedStateGO.Get()))
        unSelectedStateGO->SetActive(!isSelected);
    if (InputLive(selectedStateGO.Get()))
        selectedStateGO->SetActive(isSelected);
    Ref<GameObject> caret = cursor;
    if (caret == nullptr)
        managed::RaiseNullReference();
    caret->SetActive(isSelected);
}

void skrimUITextInput::SetCursorPosition()
{
    Ref<skrimTextMesh> label = inputLabel;
    Ref<GameObject> caret = cursor;
    if (label == nullptr || caret == nullptr)
        managed::RaiseNullReference();
    float factor = 1.0f, pad = 0.002f;
    switch (label->get_anchor())
    {
    case 0:
    case 3:
    case 6:
        factor = 2.0f;
        break;
    case 2:
    case 5:
    case 8:
        factor = -2.0f;
        pad = 0.012f;
        break;
    default:
        break;
    }
    if (text->get_Length() > 0 && text->get_Chars(text->get_Length() - 1) == u' ')
    {
        Ref<skrimFontData> font = label->get_font();
        if (InputLive(font.Get()))
        {
            int32_t mapped = 0;
            Ref<skrimFontGlyph> space = font->LookupGlyph(32, mapped);
            if (space != nullptr)
                pad += space->penAdvance * 0.5f * label->get_scale().x;
        }
    }
    Ref<OrvelEngine::Transform> place = caret->get_transform();
    const Vector3 at = place->get_localPosition();
    const float x = label->get_transform()->get_localPosition().x + factor * (pad + RenderedHalfWidth(label.Get()));
    place->set_localPosition(Vector3(x, at.y, at.z));
}

void skrimUITextInput::GainFocus()
{
    Ref<skrimUITextInput> keep(this);
    if (text->get_Length() == 0)
        HidePlaceholder();
    isSelected = true;
    if (!listenForKeyboardText)
        skrimUIManager::get_Instance()->OnInputUpdate += Action::Create<&skrimUITextInput::ListenForKeyboardTextUpdate>(this);
    listenForKeyboardText = true;
    SetLook();
    SetCursorPosition();
    const int32_t platform = OrvelEngine::Application::get_platform();
    for (int32_t editor : kEditorPlatforms)
        if (platform == editor)
            return;
    OrvelEngine::TouchScreenKeyboard::set_hideInput(true);
    // A password field asks for a secure keyboard, so the platform neither shows nor keeps the secret.
    keyboard = OrvelEngine::TouchScreenKeyboard::Open(text.Get(), OrvelEngine::TouchScreenKeyboardType::Default, false, false,
                                                      isPasswordField, false);
    StartCoroutine(KeyboardLoop());
}

void skrimUITextInput::LoseFocus()
{
    Ref<skrimUITextInput> keep(this);
    if (text->get_Length() == 0)
        ShowPlaceholder();
    isSelected = false;
    if (listenForKeyboardText)
        if (Ref<skrimUIManager> manager = skrimUIManager::get_ExistingInstance(); manager != nullptr)
            manager->OnInputUpdate -= Action::Create<&skrimUITextInput::ListenForKeyboardTextUpdate>(this);
    listenForKeyboardText = false;
    SetLook();
    if (Ref<OrvelEngine::TouchScreenKeyboard> open = keyboard; open != nullptr && !open->get_done())
        open->set_active(false);
    keyboard = nullptr;
}

managed::Enumerator skrimUITextInput::KeyboardLoop()
{
    for (;;)
    {
        Ref<OrvelEngine::TouchScreenKeyboard> open = keyboard;
        if (open == nullptr)
            co_return;
        if (open->get_done() || !open->get_active())
        {
            Ref<String> typed = open->get_text();
            set_Text(typed.Get());
            if (isSelected)
                LoseFocus();
            co_return;
        }
        Ref<String> typed = open->get_text();
        set_Text(typed.Get());
        co_yield nullptr;
    }
}

void skrimUITextInput::ListenForKeyboardTextUpdate()
{
    Ref<skrimUITextInput> keep(this);
    Ref<String> typed = OrvelEngine::Input::get_inputString();
    if (String::IsNullOrEmpty(typed.Get()))
        return;
    // Each character applies to the text built so far, so several edits in one frame all count.
    std::u16string t(text->View());
    bool changed = false;
    for (char16_t c : typed->View())
    {
        if (c == kBackspace)
        {
            if (!t.empty())
            {
                // A character outside the basic plane is two UTF-16 units: both go, never half of it.
                const bool pair = t.size() >= 2 && t.back() >= 0xDC00 && t.back() <= 0xDFFF &&
                                  t[t.size() - 2] >= 0xD800 && t[t.size() - 2] <= 0xDBFF;
                t.resize(t.size() - (pair ? 2 : 1));
                changed = true;
            }
        }
        else if (c != kLineFeed && c != kCarriageReturn && c != kTab && c != kEscape)
        {
            t.push_back(c);
            changed = true;
        }
    }
    if (!changed)
        return;
    set_Text(String::NewUtf16(t.data(), int32_t(t.size())).Get());
    OnTextChange.Raise(this);
    Ref<GameObject> target = get_SendMessageTarget();
    if (InputLive(target.Get()) && !String::IsNullOrEmpty(textChangeMethodName.Get()))
        target->SendMessage(textChangeMethodName.Get(), this, OrvelEngine::SendMessageOptions::RequireReceiver);
}

void skrimUITextInput::AnyPress()
{
    if (!isSelected)
        return;
    Ref<skrimUIManager> manager = skrimUIManager::get_ExistingInstance();
    if (manager == nullptr)
        return;
    Ref<skrimUIItem> pressed = manager->get_PressedItem();
    if (pressed.Get() != uiItem.Get())
        LoseFocus();
}

void skrimUITextInput::InputSelected()
{
    if (!isSelected)
        GainFocus();
}

void skrimUITextInput::LayoutReshaped(Vector3 dMin, Vector3 dMax)
{
    fieldLength += dMax.x - dMin.x;
    Ref<String> old = text;
    text = String::Empty();
    set_Text(old.Get());
}

void skrimUITextInput::Awake()
{
    SetLook();
    ShowPlaceholder();
}

void skrimUITextInput::Start()
{
    wasStartedCalled = true;
    if (Ref<skrimUIManager> manager = skrimUIManager::get_ExistingInstance(); manager != nullptr)
        manager->OnAnyPress += Action::Create<&skrimUITextInput::AnyPress>(this);
    wasOnAnyPressEventAttached = true;
}

void skrimUITextInput::OnEnable()
{
    if (wasStartedCalled && !wasOnAnyPressEventAttached)
    {
        if (Ref<skrimUIManager> manager = skrimUIManager::get_ExistingInstance(); manager != nullptr)
            manager->OnAnyPress += Action::Create<&skrimUITextInput::AnyPress>(this);
        wasOnAnyPressEventAttached = true;
    }
    if (Ref<skrimUILayout> layout = layoutItem; InputLive(layout.Get()))
        layout->OnReshape += ReshapeHandler::Create<&skrimUITextInput::LayoutReshaped>(this);
    if (Ref<skrimUIItem> item = uiItem; InputLive(item.Get()))
        item->OnClick += Action::Create<&skrimUITextInput::InputSelected>(this);
}

void skrimUITextInput::OnDisable()
{
    if (Ref<skrimUIManager> manager = skrimUIManager::get_ExistingInstance(); manager != nullptr)
    {
        manager->OnAnyPress -= Action::Create<&skrimUITextInput::AnyPress>(this);
        if (listenForKeyboardText)
            manager->OnInputUpdate -= Action::Create<&skrimUITextInput::ListenForKeyboardTextUpdate>(this);
    }
    wasOnAnyPressEventAttached = false;
    listenForKeyboardText = false;
    if (Ref<skrimUIItem> item = uiItem; InputLive(item.Get()))
        item->OnClick -= Action::Create<&skrimUITextInput::InputSelected>(this);
    if (Ref<skrimUILayout> layout = layoutItem; InputLive(layout.Get()))
        layout->OnReshape -= ReshapeHandler::Create<&skrimUITextInput::LayoutReshaped>(this);
}
} // namespace Skrimkit
