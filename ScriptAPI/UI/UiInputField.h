#pragma once
// OrvelEngine.UI.UiInputField: the editable text control. It shows its text through a separate UiText (the part
// that fits, the caret kept in view), an optional placeholder while empty, and a caret object of its own. Where
// the on-screen keyboard is supported the user types into it and the field copies its text back once a frame;
// elsewhere key events edit in place. Every typed or pasted character is validated and the limit applied; text
// set from code is stored as given.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Events/EngineEvent.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/Text/TextGenerator.h"
#include "ScriptAPI/TouchScreenKeyboard.h"
#include "ScriptAPI/UIVertex.h"
#include "ScriptAPI/UI/UiCanvasElement.h"
#include "ScriptAPI/UI/UiSelectable.h"
#include "ScriptAPI/UI/UiText.h"

namespace OrvelEngine
{
class CanvasRenderer;
}

namespace OrvelEngine::UI
{
enum class UiInputContentType : int32_t
{
    Standard = 0,
    Autocorrected = 1,
    Integer = 2,
    Decimal = 3,
    Alphanumeric = 4,
    Name = 5,
    Email = 6,
    Password = 7,
    Pin = 8,
    Custom = 9,
};
ORVEL_DECLARE_ENUM(UiInputContentType);

enum class UiInputLineType : int32_t
{
    Single = 0,
    MultiSubmit = 1,
    MultiNewline = 2,
};
ORVEL_DECLARE_ENUM(UiInputLineType);

enum class UiInputMode : int32_t
{
    Standard = 0,
    Autocorrect = 1,
    Password = 2,
};
ORVEL_DECLARE_ENUM(UiInputMode);

enum class UiCharValidation : int32_t
{
    None = 0,
    Integer = 1,
    Decimal = 2,
    Alphanumeric = 3,
    Name = 4,
    Email = 5,
};
ORVEL_DECLARE_ENUM(UiCharValidation);

enum class UiEditResult : int32_t
{
    Continue = 0,
    Finish = 1,
};
ORVEL_DECLARE_ENUM(UiEditResult);

class UiInputEndEditEvent : public Events::EngineEvent<System::String>
{
    ORVEL_CLASS(UiInputEndEditEvent)
public:
    void Ctor() { Events::EngineEvent<System::String>::Ctor(); }
};

class UiInputValueEvent : public Events::EngineEvent<System::String>
{
    ORVEL_CLASS(UiInputValueEvent)
public:
    void Ctor() { Events::EngineEvent<System::String>::Ctor(); }
};

// Answers the character to insert (0 rejects it) for the text, the insertion index and the typed character.
using UiCharValidator = managed::Delegate<char16_t(System::String*, int32_t, char16_t)>;

class UiInputField : public UiSelectable
{
    ORVEL_CLASS(UiInputField)
public:
    using VertexList = System::Collections::Generic::List<UIVertex>;
    using VertexArray = managed::Array<UIVertex>;
    using CharList = managed::Array<char16_t>;

    // Accepted in an e-mail address besides letters, digits, one at-sign and single dots.
    static constexpr const char16_t* kEmailPunctuation = u"!#$%&'*+-/=?^_`{|}~";
    // Appended to the field's name for the caret object's name.
    static constexpr const char* kCaretNameSuffix = " Input Caret";

    ORVEL_DECLARE_FIELD_WITH(textElement, (.Private().template Attribute<SerializeField>().template
                                           Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerTextName)),
                             managed::Ref<UiText>);
    ORVEL_DECLARE_FIELD_WITH(placeholder, (.Private().template Attribute<SerializeField>()), managed::Ref<UiGraphic>);
    ORVEL_DECLARE_FIELD_WITH(contentType, (.Private().template Attribute<SerializeField>()), UiInputContentType);
    ORVEL_DECLARE_FIELD_WITH(inputMode, (.Private().template Attribute<SerializeField>().template
                                         Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerModeName)),
                             UiInputMode);
    ORVEL_DECLARE_FIELD_WITH(maskChar, (.Private().template Attribute<SerializeField>().template
                                        Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerMaskName)),
                             char16_t);
    ORVEL_DECLARE_FIELD_WITH(keyboardKind, (.Private().template Attribute<SerializeField>().template
                                            Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerKeyboardName)),
                             TouchScreenKeyboardType);
    ORVEL_DECLARE_FIELD_WITH(lineType, (.Private().template Attribute<SerializeField>()), UiInputLineType);
    ORVEL_DECLARE_FIELD_WITH(hideSystemInput, (.Private().template Attribute<SerializeField>().template
                                               Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerHideName)),
                             bool);
    ORVEL_DECLARE_FIELD_WITH(charValidation,
                             (.Private().template Attribute<SerializeField>().template
                              Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerValidationName)),
                             UiCharValidation);
    ORVEL_DECLARE_FIELD_WITH(charLimit, (.Private().template Attribute<SerializeField>().template
                                         Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerLimitName)),
                             int32_t);
    ORVEL_DECLARE_FIELD_WITH(editEnded,
                             (.Private().template Attribute<SerializeField>().template
                              Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerSubmitName).template
                              Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerOnSubmitName)),
                             managed::Ref<UiInputEndEditEvent>);
    ORVEL_DECLARE_FIELD_WITH(onValueChanged,
                             (.Private().template Attribute<SerializeField>().template
                              Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerValueChangeName)),
                             managed::Ref<UiInputValueEvent>);
    ORVEL_DECLARE_FIELD_WITH(validator, (.Private().template Attribute<SerializeField>().template
                                         Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerValidatorName)),
                             managed::Ref<UiCharValidator>);
    ORVEL_DECLARE_FIELD_WITH(selectionTint,
                             (.Private().template Attribute<SerializeField>().template
                              Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerSelectionName)),
                             Color);
    ORVEL_DECLARE_FIELD_WITH(value, (.Protected().template Attribute<SerializeField>().template
                                     Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerValueName)),
                             managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(blinksPerSecond, (.Private().template Attribute<SerializeField>()), float);

    ORVEL_DECLARE_FIELD_WITH(caretAnchor, (.Protected().NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(caretFocus, (.Protected().NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(caretRect, (.Private().NotSerialized()), managed::Ref<RectTransform>);
    ORVEL_DECLARE_FIELD_WITH(caretVerts, (.Private().NotSerialized()), managed::Ref<VertexArray>);
    ORVEL_DECLARE_FIELD_WITH(inputGeneratorCache, (.Private().NotSerialized()), managed::Ref<TextGenerator>);
    ORVEL_DECLARE_FIELD_WITH(caretRenderer, (.Private().NotSerialized()), managed::Ref<CanvasRenderer>);
    ORVEL_DECLARE_FIELD_WITH(labelRefreshBusy, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(vertexScratch, (.Private().NotSerialized()), managed::Ref<VertexList>);
    ORVEL_DECLARE_FIELD_WITH(hasFocus, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(activatePending, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(dragActive, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(dragOutside, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(caretShown, (.Protected().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(blinkRoutine, (.Private().NotSerialized()), managed::Ref<Coroutine>);
    ORVEL_DECLARE_FIELD_WITH(blinkStart, (.Private().NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(drawStart, (.Protected().NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(drawEnd, (.Protected().NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(dragRoutine, (.Private().NotSerialized()), managed::Ref<Coroutine>);
    ORVEL_DECLARE_FIELD_WITH(textBeforeEdit, (.Private().NotSerialized()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(editCanceled, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(focusTransitionDone, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(eventScratch, (.Private().NotSerialized()), managed::Ref<Event>);
    ORVEL_DECLARE_FIELD_WITH(labelRefreshCallback, (.Private().NotSerialized()), managed::Ref<UiGraphic::DirtyCallback>);
    ORVEL_DECLARE_FIELD_WITH(geometryDirtyCallback, (.Private().NotSerialized()), managed::Ref<UiGraphic::DirtyCallback>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(sharedKeyboard, (.Private()), managed::Ref<TouchScreenKeyboard>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(wordSeparators, (.Private()), managed::Ref<CharList>);

    static void OrvelFormerTextName(System::Object* attribute);
    static void OrvelFormerModeName(System::Object* attribute);
    static void OrvelFormerMaskName(System::Object* attribute);
    static void OrvelFormerKeyboardName(System::Object* attribute);
    static void OrvelFormerHideName(System::Object* attribute);
    static void OrvelFormerValidationName(System::Object* attribute);
    static void OrvelFormerLimitName(System::Object* attribute);
    static void OrvelFormerSubmitName(System::Object* attribute);
    static void OrvelFormerOnSubmitName(System::Object* attribute);
    static void OrvelFormerValueChangeName(System::Object* attribute);
    static void OrvelFormerValidatorName(System::Object* attribute);
    static void OrvelFormerSelectionName(System::Object* attribute);
    static void OrvelFormerValueName(System::Object* attribute);

    void Ctor();

    // Model, presets and validation.
    managed::Ref<UiText> get_textElement() { return textElement; }
    ORVEL_EXPOSE(get_textElement);
    ORVEL_DECLARE_METHOD(set_textElement, void(UiText* element));
    managed::Ref<UiGraphic> get_placeholder() { return placeholder; }
    ORVEL_EXPOSE(get_placeholder);
    ORVEL_DECLARE_METHOD(set_placeholder, void(UiGraphic* graphic));
    UiInputContentType get_contentType() { return contentType; }
    ORVEL_EXPOSE(get_contentType);
    ORVEL_DECLARE_METHOD(set_contentType, void(UiInputContentType type));
    UiInputLineType get_lineType() { return lineType; }
    ORVEL_EXPOSE(get_lineType);
    ORVEL_DECLARE_METHOD(set_lineType, void(UiInputLineType type));
    UiInputMode get_inputMode() { return inputMode; }
    ORVEL_EXPOSE(get_inputMode);
    ORVEL_DECLARE_METHOD(set_inputMode, void(UiInputMode mode));
    TouchScreenKeyboardType get_keyboardKind() { return keyboardKind; }
    ORVEL_EXPOSE(get_keyboardKind);
    ORVEL_DECLARE_METHOD(set_keyboardKind, void(TouchScreenKeyboardType kind));
    UiCharValidation get_charValidation() { return charValidation; }
    ORVEL_EXPOSE(get_charValidation);
    ORVEL_DECLARE_METHOD(set_charValidation, void(UiCharValidation validation));
    int32_t get_charLimit() { return charLimit; }
    ORVEL_EXPOSE(get_charLimit);
    ORVEL_DECLARE_METHOD(set_charLimit, void(int32_t limit));
    char16_t get_maskChar() { return maskChar; }
    ORVEL_EXPOSE(get_maskChar);
    ORVEL_DECLARE_METHOD(set_maskChar, void(char16_t mask));
    bool get_hideSystemInput() { return hideSystemInput; }
    ORVEL_EXPOSE(get_hideSystemInput);
    ORVEL_DECLARE_METHOD(set_hideSystemInput, void(bool hide));
    Color get_selectionTint() { return selectionTint; }
    ORVEL_EXPOSE(get_selectionTint);
    ORVEL_DECLARE_METHOD(set_selectionTint, void(Color tint));
    float get_blinksPerSecond() { return blinksPerSecond; }
    ORVEL_EXPOSE(get_blinksPerSecond);
    ORVEL_DECLARE_METHOD(set_blinksPerSecond, void(float rate));
    managed::Ref<UiInputEndEditEvent> get_editEnded() { return editEnded; }
    ORVEL_EXPOSE(get_editEnded);
    ORVEL_DECLARE_METHOD(set_editEnded, void(UiInputEndEditEvent* event));
    managed::Ref<UiInputValueEvent> get_onValueChanged() { return onValueChanged; }
    ORVEL_EXPOSE(get_onValueChanged);
    ORVEL_DECLARE_METHOD(set_onValueChanged, void(UiInputValueEvent* event));
    managed::Ref<UiCharValidator> get_validator() { return validator; }
    ORVEL_EXPOSE(get_validator);
    ORVEL_DECLARE_METHOD(set_validator, void(UiCharValidator* check));

    ORVEL_DECLARE_METHOD(ApplyContentType, void());
    ORVEL_DECLARE_METHOD(MarkCustom, void());
    void MarkCustomUnless(UiInputContentType allowedA, UiInputContentType allowedB);
    ORVEL_DECLARE_METHOD(Validate, char16_t(System::String* text, int32_t index, char16_t c));

    bool get_multiLine() { return lineType != UiInputLineType::Single; }
    ORVEL_EXPOSE(get_multiLine);
    ORVEL_DECLARE_STATIC_METHOD(get_compositionLength, int32_t());
    ORVEL_DECLARE_METHOD(get_anchorIndex, int32_t());
    ORVEL_DECLARE_METHOD(set_anchorIndex, void(int32_t index));
    ORVEL_DECLARE_METHOD(get_focusIndex, int32_t());
    ORVEL_DECLARE_METHOD(set_focusIndex, void(int32_t index));
    bool get_hasSelection() { return get_anchorIndex() != get_focusIndex(); }
    ORVEL_EXPOSE(get_hasSelection);
    void ClampIndex(int32_t& index);
    int32_t get_caretPosition() { return get_focusIndex(); }
    ORVEL_EXPOSE(get_caretPosition);
    ORVEL_DECLARE_METHOD(set_caretPosition, void(int32_t position));
    int32_t get_selectionAnchor() { return get_anchorIndex(); }
    ORVEL_EXPOSE(get_selectionAnchor);
    ORVEL_DECLARE_METHOD(set_selectionAnchor, void(int32_t position));
    int32_t get_selectionFocus() { return get_focusIndex(); }
    ORVEL_EXPOSE(get_selectionFocus);
    ORVEL_DECLARE_METHOD(set_selectionFocus, void(int32_t position));
    ORVEL_DECLARE_METHOD(get_text, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_text, void(System::String* text));
    ORVEL_DECLARE_METHOD(get_inputGenerator, managed::Ref<TextGenerator>());
    ORVEL_DECLARE_METHOD(get_hideSystemInputEffective, bool());
    bool get_isFocused() { return hasFocus; }
    ORVEL_EXPOSE(get_isFocused);
    bool get_wasCanceled() { return editCanceled; }
    ORVEL_EXPOSE(get_wasCanceled);
    int32_t get_drawStart() { return drawStart; }
    ORVEL_EXPOSE(get_drawStart);
    int32_t get_drawEnd() { return drawEnd; }
    ORVEL_EXPOSE(get_drawEnd);
    // The field's own keyboard, or none, for tests and reports.
    static managed::Ref<TouchScreenKeyboard> get_SharedKeyboard() { return sharedKeyboard; }
    ORVEL_EXPOSE(get_SharedKeyboard);
    managed::Ref<CanvasRenderer> get_CaretRenderer() { return caretRenderer; }
    ORVEL_EXPOSE(get_CaretRenderer);

    // Canvas element.
    ORVEL_DECLARE_METHOD(Rebuild, void(UiCanvasUpdatePhase phase));

    // Focus, keyboard and notifications.
    ORVEL_DECLARE_METHOD(ActivateField, void());
    ORVEL_DECLARE_METHOD(DeactivateField, void());
    ORVEL_DECLARE_METHOD(LateUpdate, void());
    ORVEL_DECLARE_METHOD(SendValueChanged, void());
    ORVEL_DECLARE_METHOD(SendEndEdit, void());
    ORVEL_DECLARE_METHOD(SendValueChangedAndRefresh, void());
    ORVEL_DECLARE_METHOD(SelectAll, void());
    ORVEL_DECLARE_METHOD(FocusSelectAll, void());
    ORVEL_DECLARE_METHOD(HandlePointerClick, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleSubmit, void(UiEventData* eventData));
    ORVEL_OVERRIDE(HandleSelect, void(UiEventData* eventData));
    ORVEL_OVERRIDE(HandleDeselect, void(UiEventData* eventData));
    ORVEL_OVERRIDE(ApplyStateVisuals, void(UiSelectionState state, bool instant));
    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());

    // Label, layout queries, blinking and geometry.
    ORVEL_DECLARE_METHOD(RefreshLabel, void());
    void FitDrawRange(TextGenerator* generator, int32_t caretIndex, int32_t& start, int32_t& end);
    ORVEL_DECLARE_METHOD(LineOfChar, int32_t(int32_t index, TextGenerator* generator));
    ORVEL_DECLARE_STATIC_METHOD(LineStart, int32_t(TextGenerator* generator, int32_t line));
    ORVEL_DECLARE_STATIC_METHOD(LineEnd, int32_t(TextGenerator* generator, int32_t line));
    ORVEL_DECLARE_STATIC_METHOD(SumLineHeights, float(int32_t count, TextGenerator* generator));
    ORVEL_DECLARE_METHOD(CharAbove, int32_t(int32_t index, bool toLineStart));
    ORVEL_DECLARE_METHOD(CharBelow, int32_t(int32_t index, bool toLineEnd));
    ORVEL_DECLARE_METHOD(LineAtPoint, int32_t(Vector2 point, TextGenerator* generator));
    ORVEL_DECLARE_METHOD(CharIndexAt, int32_t(Vector2 point));
    ORVEL_DECLARE_METHOD(IsSelectionVisible, bool());
    ORVEL_DECLARE_METHOD(ShowCaret, void());
    ORVEL_DECLARE_METHOD(StartBlink, void());
    ORVEL_DECLARE_METHOD(BlinkCaret, managed::Enumerator());
    ORVEL_DECLARE_METHOD(MarkGeometryDirty, void());
    ORVEL_DECLARE_METHOD(RebuildCaretGeometry, void());
    ORVEL_DECLARE_METHOD(SyncCaretRect, void());
    ORVEL_DECLARE_METHOD(FillCaretVertices, void(VertexList* list));
    ORVEL_DECLARE_METHOD(BuildCaret, void(VertexList* list, Vector2 offset));
    ORVEL_DECLARE_METHOD(BuildSelection, void(VertexList* list, Vector2 offset));
    ORVEL_DECLARE_METHOD(MakeCaretVerts, void());

    // Keys and editing.
    ORVEL_DECLARE_METHOD(HandleUpdateSelected, void(UiEventData* eventData));
    ORVEL_DECLARE_METHOD(KeyDown, UiEditResult(Event* event));
    ORVEL_DECLARE_METHOD(ProcessEvent, void(Event* event));
    ORVEL_DECLARE_METHOD(IsAcceptedChar, bool(char16_t c));
    ORVEL_DECLARE_VIRTUAL(AppendText, void(System::String* text));
    ORVEL_DECLARE_VIRTUAL(AppendChar, void(char16_t c));
    ORVEL_DECLARE_METHOD(InsertChar, void(char16_t c));
    ORVEL_DECLARE_METHOD(DeleteSelection, void());
    ORVEL_DECLARE_METHOD(Backspace, void());
    ORVEL_DECLARE_METHOD(DeleteForward, void());
    ORVEL_DECLARE_METHOD(SelectedText, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(MoveLeft, void(bool shift, bool word));
    ORVEL_DECLARE_METHOD(MoveRight, void(bool shift, bool word));
    ORVEL_DECLARE_METHOD(MoveUp, void(bool shift, bool toLineStart));
    ORVEL_DECLARE_METHOD(MoveDown, void(bool shift, bool toLineEnd));
    ORVEL_DECLARE_METHOD(MoveToStart, void(bool shift));
    ORVEL_DECLARE_METHOD(MoveToEnd, void(bool shift));
    ORVEL_DECLARE_METHOD(NextWordStart, int32_t());
    ORVEL_DECLARE_METHOD(PrevWordStart, int32_t());
    ORVEL_DECLARE_STATIC_METHOD(get_clipboard, managed::Ref<System::String>());
    ORVEL_DECLARE_STATIC_METHOD(set_clipboard, void(System::String* text));

    // Pointer.
    ORVEL_DECLARE_METHOD(CanDrag, bool(UiPointerEventData* eventData));
    ORVEL_OVERRIDE(HandlePointerDown, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleBeginDrag, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleDrag, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleEndDrag, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(ScreenToLocal, Vector2(Vector2 screen));
    ORVEL_DECLARE_METHOD(DragScroll, managed::Enumerator(managed::Ref<UiPointerEventData> eventData));

private:
    void ActivateNow();
    bool HasUsableTextElement();
    // The keyboard exists, is shown, and this field is the current selection.
    bool DrivesOpenKeyboard();
    // Caret ends clamped into the text before anything is cut out of it.
    void ClampCaretEnds();
    char16_t CheckedChar(System::String* text, int32_t index, char16_t c);
    void MakeCaretObject();
    Vector2 PointInTextRect(UiPointerEventData* eventData);
};
} // namespace OrvelEngine::UI
