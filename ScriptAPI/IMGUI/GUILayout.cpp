#include "ScriptAPI/IMGUI/GUILayout.h"

#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/ScrollGroupCell.h"

namespace OrvelEngine
{
using managed::Ref;

namespace
{
EventType AutoLayoutEventType()
{
    return GUILayoutUtility::CurrentEventType();
}

Ref<LayoutOptions> OneOption(LayoutOption* option)
{
    Ref<LayoutOptions> options = LayoutOptions::New(1);
    (*options)[0] = option;
    return options;
}

Ref<LayoutGroupCell> OpenGroupNow()
{
    GUILayoutUtility::InitializeStatics();
    return GUILayoutUtility::activeCache->openGroup;
}

Ref<GUISkin> CurrentSkin()
{
    Ref<GUISkin> skin = GUI::get_skin();
    return Ref<GUISkin>(managed::NullCheck(skin.Get()));
}
} // namespace

ORVEL_DEFINE_CLASS(GUILayout, System::Object, "OrvelEngine.dll", "OrvelEngine", "GUILayout") {}

void GUILayout::Label(Texture* image, LayoutOptions* options)
{
    Ref<GUIContent> content = GUIContent::ScratchImage(image);
    Ref<GUIStyle> style = CurrentSkin()->get_label();
    const Rect at = GUILayoutUtility::ReserveRect(content, style, options);
    GUI::Label(at, content, style);
}

void GUILayout::Label(System::String* text, LayoutOptions* options)
{
    Ref<GUIContent> content = GUIContent::ScratchText(text);
    Ref<GUIStyle> style = CurrentSkin()->get_label();
    const Rect at = GUILayoutUtility::ReserveRect(content, style, options);
    GUI::Label(at, content, style);
}

bool GUILayout::Button(System::String* text, LayoutOptions* options)
{
    Ref<GUIContent> content = GUIContent::ScratchText(text);
    Ref<GUIStyle> style = CurrentSkin()->get_button();
    const Rect at = GUILayoutUtility::ReserveRect(content, style, options);
    return GUI::Button(at, content, style);
}

void GUILayout::Space(float pixels)
{
    GUIUtility::RequireGUIPass();
    Ref<GUIStyle> gapStyle = GUILayoutUtility::get_gapStyle();
    if (OpenGroupNow()->vertical)
    {
        Ref<LayoutOption> exact = ExactHeight(pixels);
        Ref<LayoutOptions> options = OneOption(exact);
        GUILayoutUtility::ReserveRect(0.0f, pixels, gapStyle, options);
    }
    else
    {
        Ref<LayoutOption> exact = Width(pixels);
        Ref<LayoutOptions> options = OneOption(exact);
        GUILayoutUtility::ReserveRect(pixels, 0.0f, gapStyle, options);
    }
}

void GUILayout::StretchGap()
{
    GUIUtility::RequireGUIPass();
    Ref<LayoutOption> grow = OpenGroupNow()->vertical ? GrowHeight(true) : GrowWidth(true);
    grow->value = managed::Box<int32_t>(10000);
    Ref<GUIStyle> gapStyle = GUILayoutUtility::get_gapStyle();
    Ref<LayoutOptions> options = OneOption(grow);
    GUILayoutUtility::ReserveRect(0.0f, 0.0f, gapStyle, options);
}

void GUILayout::OpenStack(GUIContent* content, GUIStyle* style, LayoutOptions* options, bool vertical)
{
    Ref<LayoutGroupCell> group =
        GUILayoutUtility::OpenGroup(style, options, managed::TypeOfClass<LayoutGroupCell>());
    group->vertical = vertical;
    Ref<GUIContent> none = GUIContent::get_none();
    if (!(style == GUIStyle::Blank().Get() && content == none.Get()))
        GUI::DrawBox(group->area, content, style);
}

void GUILayout::BeginHorizontal(LayoutOptions* options)
{
    Ref<GUIContent> none = GUIContent::get_none();
    Ref<GUIStyle> blank = GUIStyle::Blank();
    OpenStack(none, blank, options, false);
}
void GUILayout::BeginHorizontal(GUIStyle* style, LayoutOptions* options)
{
    Ref<GUIContent> none = GUIContent::get_none();
    OpenStack(none, style, options, false);
}
void GUILayout::BeginHorizontal(GUIContent* content, GUIStyle* style, LayoutOptions* options)
{
    OpenStack(content, style, options, false);
}
void GUILayout::EndHorizontal()
{
    GUILayoutUtility::CloseGroup();
}

void GUILayout::BeginVertical(LayoutOptions* options)
{
    Ref<GUIContent> none = GUIContent::get_none();
    Ref<GUIStyle> blank = GUIStyle::Blank();
    OpenStack(none, blank, options, true);
}
void GUILayout::BeginVertical(GUIStyle* style, LayoutOptions* options)
{
    Ref<GUIContent> none = GUIContent::get_none();
    OpenStack(none, style, options, true);
}
void GUILayout::BeginVertical(GUIContent* content, GUIStyle* style, LayoutOptions* options)
{
    OpenStack(content, style, options, true);
}
void GUILayout::EndVertical()
{
    GUILayoutUtility::CloseGroup();
}

void GUILayout::OpenArea(Rect screenRect)
{
    Ref<GUIContent> none = GUIContent::get_none();
    Ref<GUIStyle> blank = GUIStyle::Blank();
    OpenArea(screenRect, none, blank);
}

void GUILayout::OpenArea(Rect screenRect, GUIContent* content, GUIStyle* style)
{
    GUIUtility::RequireGUIPass();
    Ref<LayoutGroupCell> group = GUILayoutUtility::OpenFloatingGroup(style, managed::TypeOfClass<LayoutGroupCell>());
    if (AutoLayoutEventType() == EventType::Layout)
    {
        group->originAtZero = true;
        group->widthMin = group->widthMax = screenRect.width;
        group->heightMin = group->heightMax = screenRect.height;
        group->area = Rect::MinMaxRect(screenRect.x, screenRect.y, group->area.get_xMax(), group->area.get_yMax());
    }
    GUI::OpenClipArea(group->area, content, style);
}

void GUILayout::CloseArea()
{
    GUIUtility::RequireGUIPass();
    if (AutoLayoutEventType() == EventType::Used)
        return;
    GUILayoutUtility::CloseGroup();
    GUI::CloseClipArea();
}

Vector2 GUILayout::OpenScrollView(Vector2 scrollPosition, LayoutOptions* options)
{
    Ref<GUISkin> skin = CurrentSkin();
    Ref<GUIStyle> horizontalBar = skin->get_horizontalScrollbar();
    Ref<GUIStyle> verticalBar = skin->get_verticalScrollbar();
    Ref<GUIStyle> background = skin->get_scrollView();
    return OpenScrollView(scrollPosition, false, false, horizontalBar, verticalBar, background, options);
}

Vector2 GUILayout::OpenScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                      GUIStyle* horizontalBar, GUIStyle* verticalBar, GUIStyle* background,
                                      LayoutOptions* options)
{
    GUIUtility::RequireGUIPass();
    Ref<LayoutGroupCell> opened =
        GUILayoutUtility::OpenGroup(background, nullptr, managed::TypeOfClass<ScrollGroupCell>());
    Ref<ScrollGroupCell> group(managed::Cast<ScrollGroupCell>(opened));
    if (AutoLayoutEventType() == EventType::Layout)
    {
        group->originAtZero = true;
        group->vertical = true;
        group->growX = 1;
        group->growY = 1;
        group->barStyleY = verticalBar;
        group->barStyleX = horizontalBar;
        group->showBarY = alwaysShowVertical;
        group->showBarX = alwaysShowHorizontal;
        group->AdoptOptions(options);
    }
    return GUI::OpenScrollView(group->area, scrollPosition, Rect(0, 0, group->innerWidth, group->innerHeight),
                               alwaysShowHorizontal, alwaysShowVertical, horizontalBar, verticalBar, background);
}

void GUILayout::CloseScrollView()
{
    CloseScrollView(true);
}

void GUILayout::CloseScrollView(bool handleWheel)
{
    GUILayoutUtility::CloseGroup();
    GUI::CloseScrollView(handleWheel);
}

Rect GUILayout::ShowWindow(int32_t id, Rect screenRect, GUI::WindowFunction* function, System::String* title,
                               LayoutOptions* options)
{
    Ref<GUIContent> content = GUIContent::ScratchText(title);
    Ref<GUIStyle> style = CurrentSkin()->get_window();
    GUIUtility::RequireGUIPass();
    Ref<AutoLayoutWindow> window = managed::New<AutoLayoutWindow>(function, screenRect, options, style.Get());
    Ref<GUI::WindowFunction> run = GUI::WindowFunction::Create<&AutoLayoutWindow::RunWindow>(window.Get());
    return GUI::ShowWindow(id, screenRect, run, content, style);
}

Ref<LayoutOption> GUILayout::Width(float width)
{
    return managed::New<LayoutOption>(int32_t(LayoutOption::WidthExact), managed::Box<float>(width).Get());
}
Ref<LayoutOption> GUILayout::ExactHeight(float height)
{
    return managed::New<LayoutOption>(int32_t(LayoutOption::HeightExact), managed::Box<float>(height).Get());
}
Ref<LayoutOption> GUILayout::WidthAtMost(float width)
{
    return managed::New<LayoutOption>(int32_t(LayoutOption::WidthAtMost), managed::Box<float>(width).Get());
}
Ref<LayoutOption> GUILayout::GrowWidth(bool grow)
{
    return managed::New<LayoutOption>(int32_t(LayoutOption::WidthGrow), managed::Box<int32_t>(grow ? 1 : 0).Get());
}
Ref<LayoutOption> GUILayout::GrowHeight(bool grow)
{
    return managed::New<LayoutOption>(int32_t(LayoutOption::HeightGrow), managed::Box<int32_t>(grow ? 1 : 0).Get());
}

ORVEL_DEFINE_CLASS(AutoLayoutWindow, System::Object, "OrvelEngine.dll", "OrvelEngine", "AutoLayoutWindow") {}

void AutoLayoutWindow::Ctor(GUI::WindowFunction* function, Rect rect, LayoutOptions* options, GUIStyle* style)
{
    windowFunction = function;
    windowRect = rect;
    windowOptions = options;
    windowStyle = style;
}

void AutoLayoutWindow::RunWindow(int32_t windowID)
{
    Ref<AutoLayoutWindow> keep(this);
    Ref<LayoutGroupCell> top = OpenGroupNow();
    if (AutoLayoutEventType() == EventType::Layout)
    {
        top->originAtZero = true;
        top->area = windowRect;
        if (windowOptions != nullptr)
            top->AdoptOptions(windowOptions);
        top->isWindow = true;
        top->windowId = windowID;
        top->set_style(windowStyle);
    }
    else
    {
        top->Rewind();
    }
    managed::NullCheck(windowFunction.Get())->Invoke(windowID);
}
} // namespace OrvelEngine
