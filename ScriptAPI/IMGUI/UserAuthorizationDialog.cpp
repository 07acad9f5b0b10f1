#include "ScriptAPI/IMGUI/UserAuthorizationDialog.h"

#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIStyleState.h"
#include "ScriptAPI/RectOffset.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Texture2D.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

namespace
{
constexpr Color kTextGrey(0.9f, 0.9f, 0.9f, 1.0f);
constexpr Color kTextWhite(1.0f, 1.0f, 1.0f, 1.0f);

// A built-in texture by name: none when missing, InvalidCastException for another class.
Ref<Texture2D> BuiltinTexture(const char* name)
{
    Ref<String> path = String::New(name);
    Ref<Object> found = Resources::GetBuiltinResource(managed::TypeOfClass<Texture2D>(), path);
    return Ref<Texture2D>(managed::Cast<Texture2D>(found));
}

void SetOffset(RectOffset* offset, int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    offset->set_left(left);
    offset->set_right(right);
    offset->set_top(top);
    offset->set_bottom(bottom);
}

void SetState(GUIStyleState* state, const char* texture, Color text)
{
    Ref<Texture2D> background = BuiltinTexture(texture);
    state->set_background(background);
    state->set_textColor(text);
}

Ref<GUIStyle> NamedStyle(const char* name)
{
    Ref<GUIStyle> style = managed::New<GUIStyle>();
    Ref<String> styleName = String::New(name);
    style->set_name(styleName);
    return style;
}
} // namespace

ORVEL_DEFINE_CLASS(UserAuthorizationDialog, MonoBehaviour, "OrvelEngine.dll", "OrvelEngine", "UserAuthorizationDialog")
{
}

Rect UserAuthorizationDialog::CentredRect(int32_t screenWidth, int32_t screenHeight)
{
    return Rect(float(screenWidth / 2 - 192), float(screenHeight / 2 - 77), float(kWidth), float(kHeight));
}

const char* UserAuthorizationDialog::MessageFor(int32_t mode)
{
    switch (mode)
    {
    case 1:
        return "The application asks to use the camera.";
    case 2:
        return "The application asks to use the microphone.";
    case 3:
        return "The application asks to use the camera and the microphone.";
    default:
        return nullptr;
    }
}

void UserAuthorizationDialog::Start()
{
    Ref<String> warningName = ORVEL_STR("WarningSign.psd");
    Ref<Object> warning = Resources::GetBuiltinResource(managed::TypeOfClass<Texture2D>(), warningName);
    warningImage = warning != nullptr && warning->GetClass() == Texture2D::Class() ? Ref<Texture2D>(managed::Cast<Texture2D>(warning))
                                                                                    : Ref<Texture2D>();
    const int32_t width = Screen::get_width(), height = Screen::get_height();
    if (width < kWidth || height < kHeight)
    {
        Ref<String> error = ORVEL_STR("The screen is too small for the authorization dialog (385 x 155 at least): "
                                      "the request is denied.");
        Debug::LogError(error);
        Application::ReplyToUserAuthorizationRequest(false, false);
    }
    windowRect = CentredRect(width, height);
    dialogSkin = BuildSkin();
}

// One skin for the dialog's life: built here, not on every GUI event, and destroyed with the dialog.
Ref<GUISkin> UserAuthorizationDialog::BuildSkin()
{
    // By type: the player's data has no script asset named after the skin class to find by name.
    Ref<ScriptableObject> made = ScriptableObject::CreateInstance(managed::TypeOfClass<GUISkin>());
    Ref<GUISkin> skin(managed::Cast<GUISkin>(made));

    Ref<GUIStyle> box = NamedStyle("box");
    Ref<GUIStyleState> boxNormal = box->StateNormal();
    SetState(boxNormal, "GameSkin/box.png", kTextGrey);
    SetOffset(Ref<RectOffset>(box->Padding()).Get(), 6, 6, 4, 4);
    SetOffset(Ref<RectOffset>(box->Border()).Get(), 6, 6, 6, 6);
    SetOffset(Ref<RectOffset>(box->Margin()).Get(), 4, 4, 4, 4);
    skin->set_box(box);

    Ref<GUIStyle> button = NamedStyle("button");
    Ref<GUIStyleState> normal = button->StateNormal(), hover = button->StateHover(), active = button->StateActive();
    SetState(normal, "GameSkin/button.png", kTextGrey);
    SetState(hover, "GameSkin/button hover.png", kTextWhite);
    SetState(active, "GameSkin/button active.png", kTextGrey);
    SetOffset(Ref<RectOffset>(button->Border()).Get(), 6, 6, 6, 6);
    SetOffset(Ref<RectOffset>(button->Padding()).Get(), 8, 8, 4, 4);
    SetOffset(Ref<RectOffset>(button->Margin()).Get(), 4, 4, 4, 4);
    skin->set_button(button);

    Ref<GUIStyle> label = NamedStyle("label");
    Ref<GUIStyleState> labelNormal = label->StateNormal();
    labelNormal->set_textColor(kTextGrey);
    SetOffset(Ref<RectOffset>(label->Padding()).Get(), 6, 6, 4, 4);
    SetOffset(Ref<RectOffset>(label->Margin()).Get(), 4, 4, 4, 4);
    label->set_alignment(0);
    skin->set_label(label);

    Ref<GUIStyle> window = NamedStyle("window");
    Ref<GUIStyleState> windowNormal = window->StateNormal();
    SetState(windowNormal, "GameSkin/window.png", kTextWhite);
    SetOffset(Ref<RectOffset>(window->Border()).Get(), 8, 8, 18, 8);
    SetOffset(Ref<RectOffset>(window->Padding()).Get(), 8, 8, 20, 5);
    window->set_alignment(1);
    window->set_contentOffset(Vector2(0.0f, -18.0f));
    skin->set_window(window);
    return skin;
}

void UserAuthorizationDialog::OnGUI()
{
    Ref<UserAuthorizationDialog> keep(this);
    Ref<GUISkin> previous = GUI::get_skin();
    GUI::set_skin(dialogSkin);
    Ref<GUI::WindowFunction> content =
        GUI::WindowFunction::Create<&UserAuthorizationDialog::DrawWindowContent>(this);
    Ref<String> title = ORVEL_STR("Authorization Request");
    windowRect = GUI::ShowWindow(0, windowRect, content, title);
    GUI::set_skin(previous);
}

void UserAuthorizationDialog::OnDestroy()
{
    if (dialogSkin != nullptr)
        Object::Destroy(dialogSkin);
    dialogSkin = nullptr;
}

void UserAuthorizationDialog::DrawWindowContent(int32_t /*windowID*/)
{
    Ref<UserAuthorizationDialog> keep(this);
    GUILayout::StretchGap();
    GUI::set_backgroundColor(Color(0.9f, 0.9f, 0.9f, 0.7f));
    Ref<GUISkin> skin = GUI::get_skin();
    Ref<GUIStyle> boxSlot = skin->get_box();
    Ref<String> boxName = boxSlot->get_name();
    Ref<GUIStyle> rowStyle = GUIStyle::FromStyleName(boxName);
    GUILayout::BeginHorizontal(rowStyle, nullptr);
    GUILayout::StretchGap();
    GUILayout::BeginVertical(nullptr);
    GUILayout::StretchGap();
    GUILayout::Label(warningImage.Get(), nullptr);
    GUILayout::StretchGap();
    GUILayout::EndVertical();
    GUILayout::StretchGap();
    GUILayout::BeginVertical(nullptr);
    GUILayout::StretchGap();
    const char* message = MessageFor(Application::GetUserAuthorizationRequestMode_Internal());
    if (message == nullptr)
        return;  // an unknown mode: the column and the row stay open
    Ref<String> text = String::New(message);
    GUILayout::Label(text, nullptr);
    GUILayout::StretchGap();
    GUILayout::EndVertical();
    GUILayout::StretchGap();
    GUILayout::EndHorizontal();
    GUILayout::StretchGap();
    GUI::set_backgroundColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    GUILayout::BeginHorizontal(nullptr);
    if (GUILayout::Button(ORVEL_STR("Deny"), nullptr))
        Application::ReplyToUserAuthorizationRequest(false, false);
    GUILayout::StretchGap();
    if (GUILayout::Button(ORVEL_STR("Always Allow"), nullptr))
        Application::ReplyToUserAuthorizationRequest(true, true);
    GUILayout::Space(5.0f);
    if (GUILayout::Button(ORVEL_STR("Allow Once"), nullptr))
        Application::ReplyToUserAuthorizationRequest(true, false);
    GUILayout::EndHorizontal();
    GUILayout::StretchGap();
}
} // namespace OrvelEngine
