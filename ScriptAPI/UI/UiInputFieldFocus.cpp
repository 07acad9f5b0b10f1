// The input field's edits: activation at the next late update, the on-screen keyboard it opens and copies back
// once a frame (validated, limited), the end of an edit (cancel restores the text it began with), the text
// setter and the two notifications.
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiEventSystem.h"
#include "ScriptAPI/UI/UiInputField.h"

namespace OrvelEngine::UI
{
using managed::Ref;
using System::String;

namespace
{
// The engine's input-method composition modes.
constexpr int32_t kCompositionAuto = 0;
constexpr int32_t kCompositionOn = 1;
} // namespace

void UiInputField::SendValueChanged()
{
    Ref<UiInputField> keep(this);
    Ref<UiInputValueEvent> changed = onValueChanged;
    if (changed == nullptr)
        return;
    Ref<String> current = get_text();
    changed->Invoke(current.Get());
}

void UiInputField::SendEndEdit()
{
    Ref<UiInputField> keep(this);
    Ref<UiInputEndEditEvent> ended = editEnded;
    if (ended == nullptr)
        return;
    Ref<String> stored = value;
    ended->Invoke(stored.Get());
}

void UiInputField::SendValueChangedAndRefresh()
{
    Ref<UiInputField> keep(this);
    SendValueChanged();
    RefreshLabel();
}

void UiInputField::SelectAll()
{
    Ref<String> full = get_text();
    set_anchorIndex(full != nullptr ? full->get_Length() : 0);
    set_focusIndex(0);
}

void UiInputField::FocusSelectAll()
{
    SelectAll();
}

void UiInputField::HandleSelect_Impl(UiEventData* eventData)
{
    Ref<UiInputField> keep(this);
    UiSelectable::HandleSelect_Impl(eventData);
    ActivateField();
}

void UiInputField::HandleDeselect_Impl(UiEventData* eventData)
{
    Ref<UiInputField> keep(this);
    DeactivateField();
    UiSelectable::HandleDeselect_Impl(eventData);
}

void UiInputField::HandlePointerClick(UiPointerEventData* eventData)
{
    Ref<UiInputField> keep(this);
    if (managed::NullCheck(eventData)->get_button() != UiPointerButton::Left)
        return;
    ActivateField();
}

void UiInputField::HandleSubmit(UiEventData*)
{
    if (IsActive() && CanInteract() && !hasFocus)
        activatePending = true;
}

void UiInputField::ApplyStateVisuals_Impl(UiSelectionState state, bool instant)
{
    if (focusTransitionDone)
        state = UiSelectionState::Highlighted;
    else if (state == UiSelectionState::Pressed)
        focusTransitionDone = true;
    UiSelectable::ApplyStateVisuals_Impl(state, instant);
}

void UiInputField::ActivateField()
{
    Ref<UiInputField> keep(this);
    if (!HasUsableTextElement())
        return;
    if (!IsActive() || !CanInteract())
        return;
    Ref<TouchScreenKeyboard> keyboard = sharedKeyboard;
    if (hasFocus && keyboard != nullptr && !keyboard->get_active())
    {
        keyboard->set_active(true);
        Ref<String> stored = value;
        keyboard->set_text(stored.Get());
    }
    activatePending = true;
}

void UiInputField::ActivateNow()
{
    Ref<UiInputField> keep(this);
    Ref<UiEventSystem> events = UiEventSystem::get_Current();
    Ref<GameObject> own = get_gameObject();
    if (events != nullptr)
    {
        Ref<GameObject> selected = events->get_currentSelected();
        if (selected.Get() != own.Get())
            events->SetSelectedObject(own.Get());
    }
    if (TouchScreenKeyboard::get_isSupported())
    {
        // This device always reports touch support.
        TouchScreenKeyboard::set_hideInput(get_hideSystemInputEffective());
        const bool password = inputMode == UiInputMode::Password;
        const bool autocorrect = !password && inputMode == UiInputMode::Autocorrect;
        Ref<String> stored = value;
        Ref<String> noPlaceholder = String::New("");
        sharedKeyboard = TouchScreenKeyboard::Open(stored.Get(), keyboardKind, autocorrect, get_multiLine(), password,
                                                   false, noPlaceholder.Get());
    }
    else
    {
        Input::set_imeCompositionMode(kCompositionOn);
        SelectAll();
    }
    hasFocus = true;
    textBeforeEdit = get_text();
    editCanceled = false;
    ShowCaret();
    RefreshLabel();
}

void UiInputField::LateUpdate()
{
    Ref<UiInputField> keep(this);
    if (activatePending)
    {
        activatePending = false;
        if (!hasFocus)
        {
            ActivateNow();
            return;
        }
    }
    if (!TouchScreenKeyboard::get_isSupported() || !hasFocus)
        return;
    SyncCaretRect();
    Ref<TouchScreenKeyboard> keyboard = sharedKeyboard;
    if (keyboard == nullptr || !keyboard->get_active())
    {
        if (keyboard != nullptr && keyboard->get_wasCanceled())
            editCanceled = true;
        HandleDeselect(nullptr);
        return;
    }
    Ref<String> typed = keyboard->get_text();
    Ref<String> stored = value;
    if (!String::Equals(typed.Get(), stored.Get()))
    {
        // Built in a buffer, then stored once: the checks read the characters accepted so far as a string.
        std::u16string accepted;
        Ref<String> sofar = String::New("");
        const int32_t length = typed != nullptr ? typed->get_Length() : 0;
        for (int32_t i = 0; i < length; ++i)
        {
            char16_t c = typed->get_Chars(i);
            if (c == u'\r' || c == 3)
                c = u'\n';
            if (validator != nullptr || charValidation != UiCharValidation::None)
            {
                c = CheckedChar(sofar.Get(), sofar->get_Length(), c);
            }
            if (c == u'\n' && lineType == UiInputLineType::MultiSubmit)
            {
                // The limit holds for the text kept before the line break too.
                if (charLimit > 0 && sofar->get_Length() > charLimit)
                    sofar = sofar->Substring(0, charLimit);
                value = sofar;
                keyboard->set_text(sofar.Get());
                HandleDeselect(nullptr);
                return;
            }
            if (c != 0)
            {
                accepted.push_back(c);
                sofar = String::NewUtf16(accepted.data(), int32_t(accepted.size()));
            }
        }
        if (charLimit > 0 && int32_t(accepted.size()) > charLimit)
        {
            accepted.resize(size_t(charLimit));
            sofar = String::NewUtf16(accepted.data(), int32_t(accepted.size()));
        }
        value = sofar;
        set_focusIndex(sofar->get_Length());
        set_anchorIndex(sofar->get_Length());
        if (!String::Equals(sofar.Get(), typed.Get()))
            keyboard->set_text(sofar.Get());
        SendValueChanged();
        RefreshLabel();
    }
    if (keyboard->get_done())
    {
        if (keyboard->get_wasCanceled())
            editCanceled = true;
        HandleDeselect(nullptr);
    }
}

void UiInputField::DeactivateField()
{
    Ref<UiInputField> keep(this);
    if (!hasFocus)
        return;
    focusTransitionDone = false;
    hasFocus = false;
    Ref<UiText> element = textElement;
    if (Object::op_Implicit(element.Get()) && CanInteract())
    {
        if (editCanceled)
        {
            Ref<String> before = textBeforeEdit;
            set_text(before.Get());
        }
        Ref<TouchScreenKeyboard> keyboard = sharedKeyboard;
        if (keyboard != nullptr)
        {
            keyboard->set_active(false);
            sharedKeyboard = nullptr;
        }
        caretAnchor = 0;
        caretFocus = 0;
        SendEndEdit();
        Input::set_imeCompositionMode(kCompositionAuto);
    }
    MarkGeometryDirty();
}

void UiInputField::set_text(String* text)
{
    Ref<UiInputField> keep(this);
    Ref<String> current = get_text();
    if (String::Equals(text, current.Get()))
        return;
    value = text;
    Ref<TouchScreenKeyboard> keyboard = sharedKeyboard;
    if (keyboard != nullptr)
        keyboard->set_text(text);
    const int32_t length = text != nullptr ? text->get_Length() : 0;
    if (caretAnchor > length)
    {
        caretFocus = length;
        caretAnchor = length;
    }
    SendValueChanged();
    RefreshLabel();
}

void UiInputField::OnEnable_Impl()
{
    Ref<UiInputField> keep(this);
    UiSelectable::OnEnable_Impl();
    if (value == nullptr)
        value = String::New("");
    drawStart = 0;
    drawEnd = value->get_Length();
    Ref<UiText> element = textElement;
    if (Object::op_Implicit(element.Get()))
    {
        if (labelRefreshCallback == nullptr)
            labelRefreshCallback = UiGraphic::DirtyCallback::Create<&UiInputField::RefreshLabel>(this);
        if (geometryDirtyCallback == nullptr)
            geometryDirtyCallback = UiGraphic::DirtyCallback::Create<&UiInputField::MarkGeometryDirty>(this);
        Ref<UiGraphic::DirtyCallback> refresh = labelRefreshCallback;
        Ref<UiGraphic::DirtyCallback> geometry = geometryDirtyCallback;
        element->AddVerticesDirtyListener(refresh.Get());
        element->AddVerticesDirtyListener(geometry.Get());
        RefreshLabel();
    }
}

void UiInputField::OnDisable_Impl()
{
    Ref<UiInputField> keep(this);
    blinkRoutine = nullptr;
    DeactivateField();
    Ref<UiText> element = textElement;
    if (Object::op_Implicit(element.Get()))
    {
        Ref<UiGraphic::DirtyCallback> refresh = labelRefreshCallback;
        Ref<UiGraphic::DirtyCallback> geometry = geometryDirtyCallback;
        element->RemoveVerticesDirtyListener(refresh.Get());
        element->RemoveVerticesDirtyListener(geometry.Get());
    }
    UiCanvasUpdateRegistry::UnqueueElement(managed::Cast<IUiCanvasElement>(this));
    Ref<CanvasRenderer> renderer = caretRenderer;
    if (Object::op_Implicit(renderer.Get()))
        renderer->SetVertices(static_cast<VertexArray*>(nullptr), 0);
    UiSelectable::OnDisable_Impl();
}
} // namespace OrvelEngine::UI
