#include "Toolkits/UI/UIPopupList.h"

#include <algorithm>
#include <cmath>

#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/Localization.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaAtlasSprite.h"
#include "Toolkits/UI/PexaButtonKeys.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaSoundTrigger.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaTweenColor.h"
#include "Toolkits/UI/PexaTweenMotion.h"
#include "Toolkits/UI/Text/UIFont.h"
#include "Toolkits/UI/UICamera.h"
#include "Toolkits/UI/UILabel.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(UIPopupList, MonoBehaviour, "Assembly-CSharp.dll", "", "UIPopupList") {}
ORVEL_DEFINE_ENUM(UIPopupList::Position, "Assembly-CSharp.dll", "", "UIPopupList/Position");

namespace
{
constexpr int32_t kPopupEscape = 27;
constexpr int32_t kPopupUp = 273;
constexpr int32_t kPopupDown = 274;

bool PopupLive(Object* o)
{
    return Object::op_Implicit(o);
}

// Rounded to the nearest whole number, halves to even, through the runtime's conversion (saturating, NaN 0).
int32_t PopupRound(float v)
{
    return managed::ConvToInt32(Mathf::Round(v));
}

// A font counts as dynamic when it draws with an engine font.
bool PopupDynamic(UIFont* font)
{
    return PopupLive(font) && PopupLive(font->get_engineFont().Borrow());
}

template <typename T>
Ref<T> PopupEaseOut(Ref<T> tween)
{
    tween->easing = PexaEasing::SlowEnd;
    return tween;
}
} // namespace

void UIPopupList::Ctor()
{
    fontSize = 16;
    position = Position::Auto;
    items = managed::New<Items>();
    itemSpacing = Vector2(4.0f, 4.0f);
    itemTextColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    backgroundColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    highlightTint = Color(225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f);
    animateOpening = true;
    onChange = managed::New<EventDelegate::List>();
    itemLabels = managed::New<Labels>();
    legacyMessage = String::New(kDefaultLegacyMessage);
}

Ref<String> UIPopupList::get_value()
{
    return selectedItem;
}

void UIPopupList::set_value(String* value)
{
    selectedItem = value;
    if (value != nullptr)
        TriggerCallbacks();
}

Ref<String> UIPopupList::get_selection()
{
    return get_value();
}

void UIPopupList::set_selection(String* value)
{
    set_value(value);
}

bool UIPopupList::get_isOpen()
{
    return PopupLive(listObject.Get());
}

Ref<Object> UIPopupList::get_font()
{
    if (PopupLive(trueTypeFont.Get()))
        return trueTypeFont;
    if (PopupLive(bitmapFont.Get()))
        return bitmapFont;
    return legacyFont;
}

void UIPopupList::set_font(Object* value)
{
    if (Font* engine = managed::As<Font>(value))
    {
        trueTypeFont = engine;
        bitmapFont = nullptr;
        legacyFont = nullptr;
    }
    else if (UIFont* kit = managed::As<UIFont>(value))
    {
        bitmapFont = kit;
        trueTypeFont = nullptr;
        legacyFont = nullptr;
    }
}

bool UIPopupList::get_isValid()
{
    return PopupLive(bitmapFont.Get()) || PopupLive(trueTypeFont.Get());
}

int32_t UIPopupList::get_activeFontSize()
{
    Ref<UIFont> kit = bitmapFont;
    if (PopupLive(trueTypeFont.Get()) || !PopupLive(kit.Get()))
        return fontSize;
    return kit->get_defaultSize();
}

float UIPopupList::get_activeFontScale()
{
    Ref<UIFont> kit = bitmapFont;
    if (PopupLive(trueTypeFont.Get()) || !PopupLive(kit.Get()))
        return 1.0f;
    const int32_t size = kit->get_defaultSize();
    return size == 0 ? 1.0f : static_cast<float>(fontSize) / static_cast<float>(size);
}

bool UIPopupList::get_handlesKeys()
{
    Ref<PexaButtonKeys> keys = GetComponent<PexaButtonKeys>();
    return !PopupLive(keys.Get()) || !keys->get_enabled();
}

void UIPopupList::set_handlesKeys(bool value)
{
    if (Ref<PexaButtonKeys> keys = GetComponent<PexaButtonKeys>(); PopupLive(keys.Get()))
        keys->set_enabled(!value);
}

void UIPopupList::TriggerCallbacks()
{
    Ref<UIPopupList> keep(this);
    current = keep;
    try
    {
        Ref<String> item = selectedItem;
        if (Ref<SelectionHandler> handler = legacyHandler; handler != nullptr)
            handler->Invoke(item.Get());
        Ref<EventDelegate::List> handlers = onChange;
        Ref<GameObject> receiver = legacyReceiver;
        Ref<String> message = legacyMessage;
        if (EventDelegate::IsValid(handlers.Get()))
            EventDelegate::Execute(handlers.Get());
        else if (PopupLive(receiver.Get()) && !String::IsNullOrEmpty(message.Get()))
            receiver->SendMessage(message.Get(), item.Get(), SendMessageOptions::DontRequireReceiver);
    }
    catch (...)
    {
        current = nullptr;
        throw;
    }
    current = nullptr;
}

void UIPopupList::OnEnable()
{
    Ref<EventDelegate::List> handlers = onChange;
    if (EventDelegate::IsValid(handlers.Get()))
    {
        legacyReceiver = nullptr;
        legacyMessage = nullptr;
    }
    if (Ref<UIFont> old = legacyFont; PopupLive(old.Get()))
    {
        if (PopupDynamic(old.Get()))
        {
            trueTypeFont = old->get_engineFont();
            fontStyle = old->get_engineFontStyle();
            useDynamicFont = true;
        }
        else if (!PopupLive(bitmapFont.Get()))
        {
            bitmapFont = old;
            useDynamicFont = false;
        }
        legacyFont = nullptr;
    }
    if (legacyTextScale != 0.0f)
    {
        Ref<UIFont> kit = bitmapFont;
        fontSize = PopupLive(kit.Get()) ? PopupRound(static_cast<float>(kit->get_defaultSize()) * legacyTextScale) : 16;
        legacyTextScale = 0.0f;
    }
    if (Ref<UIFont> kit = bitmapFont; !PopupLive(trueTypeFont.Get()) && PopupDynamic(kit.Get()))
    {
        trueTypeFont = kit->get_engineFont();
        bitmapFont = nullptr;
    }
}

void UIPopupList::ValidateSettings()
{
    Ref<Font> f = trueTypeFont;
    Ref<UIFont> b = bitmapFont;
    trueTypeFont = nullptr;
    bitmapFont = nullptr;
    if (PopupLive(f.Get()) && (!PopupLive(b.Get()) || !useDynamicFont))
        trueTypeFont = f;
    else if (PopupLive(b.Get()))
    {
        if (!PopupDynamic(b.Get()))
        {
            bitmapFont = b;
            useDynamicFont = false;
            return;
        }
        trueTypeFont = b->get_engineFont();
        fontStyle = b->get_engineFontStyle();
        fontSize = b->get_defaultSize();
    }
    else
        trueTypeFont = f;
    useDynamicFont = true;
}

void UIPopupList::Start()
{
    if (Ref<UILabel> label = legacyTextLabel; PopupLive(label.Get()))
    {
        Ref<EventDelegate::Callback> show = EventDelegate::Callback::Create<&UILabel::ShowPopupSelection>(label.Get());
        EventDelegate::Add(onChange.Get(), show.Get());
        legacyTextLabel = nullptr;
    }
    if (!Application::get_isPlaying())
        return;
    if (String::IsNullOrEmpty(selectedItem.Get()))
    {
        Ref<Items> list = items;
        if (list->get_Count() > 0)
        {
            Ref<String> first = list->get_Item(0);
            set_value(first.Get());
        }
    }
    else
        TriggerCallbacks();
}

void UIPopupList::OnLanguageChanged()
{
    if (localizeItems)
        TriggerCallbacks();
}

void UIPopupList::OnClick()
{
    Open();
}

void UIPopupList::OnSelect(bool isSelected)
{
    if (!isSelected)
        Close();
}

void UIPopupList::OnKey(int32_t key)
{
    Ref<GameObject> go = get_gameObject();
    if (!get_enabled() || !go->get_activeInHierarchy() || !get_handlesKeys())
        return;
    Ref<Labels> labels = itemLabels;
    int32_t i = labels->IndexOf(markedLabel.Get());
    if (i < 0)
        i = 0;
    if (key == kPopupEscape)
        Close();
    else if (key == kPopupDown && i + 1 < labels->get_Count())
        SelectItem(labels->get_Item(i + 1).Borrow(), false);
    else if (key == kPopupUp && i - 1 >= 0)
        SelectItem(labels->get_Item(i - 1).Borrow(), false);
}

bool UIPopupList::PlacedAbove()
{
    if (position == Position::Above)
        return true;
    if (position != Position::Auto)
        return false;
    Ref<GameObject> go = get_gameObject();
    Ref<UICamera> events = UICamera::ForLayer(go->get_layer());
    if (!PopupLive(events.Get()))
        return false;
    Camera* camera = events->get_ownCamera();
    if (!PopupLive(camera))
        return false;
    Ref<Transform> t = get_transform();
    return camera->WorldToViewportPoint(t->get_position()).y < 0.5f;
}

void UIPopupList::Open()
{
    Ref<UIPopupList> keep(this);
    Ref<GameObject> go = get_gameObject();
    Ref<Items> list = items;
    if (!get_enabled() || !go->get_activeInHierarchy() || PopupLive(listObject.Get()) || !PopupLive(atlas.Get()) ||
        !get_isValid() || list->get_Count() == 0)
    {
        Close();
        return;
    }
    itemLabels->Clear();
    Ref<Transform> own = get_transform();
    if (!PopupLive(ownerPanel.Get()))
        ownerPanel = PexaPanel::FindPanel(own.Get());
    Ref<PexaPanel> panel = ownerPanel;
    if (!PopupLive(panel.Get()))
        return;
    set_handlesKeys(true);

    Ref<Transform> parent = own->get_parent();
    const Bounds bounds = PexaGeom::LocalWidgetBounds(parent.Get(), own.Get());
    const Vector3 lo = bounds.get_min();
    const Vector3 hi = bounds.get_max();

    Ref<GameObject> made = managed::New<GameObject>(String::New(kListObjectName));
    listObject = made;
    made->set_layer(go->get_layer());
    Ref<Transform> madeTransform = made->get_transform();
    madeTransform->set_parent(parent.Get());
    madeTransform->set_localPosition(lo);
    madeTransform->set_localRotation(Quaternion::get_identity());
    madeTransform->set_localScale(Vector3(1.0f, 1.0f, 1.0f));

    Ref<PexaAtlas> sheet = atlas;
    Ref<PexaSprite> background = PexaTools::CreateSpriteChild(made.Get(), sheet.Get(), frameSprite.Get());
    listBackground = background;
    background->set_pivot(PexaWidget::Pivot::TopLeft);
    Ref<GameObject> panelObject = panel->get_gameObject();
    background->set_depth(PexaTools::NextFreeDepth(panelObject.Get()));
    background->set_color(backgroundColor);
    const Vector4 insets = background->get_borderInsets();
    backgroundBorder = insets.y;
    background->get_transform()->set_localPosition(Vector3(0.0f, insets.y, 0.0f));

    Ref<PexaSprite> highlight = PexaTools::CreateSpriteChild(made.Get(), sheet.Get(), markerSprite.Get());
    listHighlight = highlight;
    highlight->set_pivot(PexaWidget::Pivot::TopLeft);
    highlight->set_color(highlightTint);
    Ref<PexaAtlasSprite> marker = sheet->GetSprite(markerSprite.Get());
    if (marker == nullptr)
        return;
    const float p = sheet->get_pixelScale();
    const float bl = static_cast<float>(marker->borderLeft);
    const float bt = static_cast<float>(marker->borderTop);

    const float h = static_cast<float>(get_activeFontSize());
    const float k = get_activeFontScale();
    const float lineHeight = h * k;
    Ref<UIFont> kit = bitmapFont;
    const int32_t labelSize = PopupLive(kit.Get()) ? kit->get_defaultSize() : fontSize;
    const float left = insets.x + itemSpacing.x;

    float y = -itemSpacing.y;
    float widest = 0.0f;
    Ref<String> chosen = selectedItem;
    Ref<Labels> labels = itemLabels;
    int32_t index = 0;
    for (Ref<String> item : *list)
    {
        Ref<UILabel> label = PexaTools::AddWidget<UILabel>(made.Get());
        label->set_pivot(PexaWidget::Pivot::TopLeft);
        label->set_bitmapFont(kit.Get());
        label->set_engineFont(trueTypeFont.Get());
        label->set_fontSize(labelSize);
        label->set_faceStyle(fontStyle);
        Ref<String> shown = localizeItems ? Localization::Get(item.Get()) : item;
        label->set_text(shown.Get());
        label->set_color(itemTextColor);
        Ref<Transform> lt = label->get_transform();
        lt->set_localPosition(Vector3(left, y, -1.0f));
        label->set_overflowMethod(UILabel::Overflow::FitBoth);
        label->SnapToPixels();
        if (k != 1.0f)
            lt->set_localScale(Vector3(k, k, k));
        widest = std::max(widest, label->get_TextExtent().x);
        Ref<GameObject> labelObject = label->get_gameObject();
        Ref<PexaEventSink> sink = PexaEventSink::For(labelObject.Get());
        sink->parameter = item;
        sink->onHover = PexaEventSink::FlagHandler::Create<&UIPopupList::HandleItemHover>(this);
        sink->onPress = PexaEventSink::FlagHandler::Create<&UIPopupList::HandleItemPress>(this);
        if (String::Equals(item.Get(), chosen.Get()) || (index == 0 && String::IsNullOrEmpty(chosen.Get())))
            HighlightLabel(label.Get(), true);
        labels->Add(label);
        y -= lineHeight + itemSpacing.y;
        ++index;
    }

    const float width = std::max(widest, bounds.get_size().x * k - left * 2.0f);
    const float c = width / k;
    for (Ref<UILabel> label : *labels)
    {
        Ref<GameObject> labelObject = label->get_gameObject();
        Ref<BoxCollider> box = PexaTools::AttachBoxCollider(labelObject.Get(), false);
        if (!PopupLive(box.Get()))
            continue;
        const Vector3 centre = box->get_center();
        box->set_center(Vector3(c * 0.5f, -h * 0.5f, centre.z));
        box->set_size(Vector3(c, (lineHeight + itemSpacing.y) / k, 1.0f));
    }

    const float backgroundWidth = width + left * 2.0f;
    const float yBottom = y - insets.y;
    background->set_width(PopupRound(backgroundWidth));
    background->set_height(PopupRound(insets.y - yBottom));
    highlight->set_width(PopupRound(backgroundWidth - left * 2.0f + bl * 2.0f * p));
    highlight->set_height(PopupRound(lineHeight + bt * 2.0f * p));

    const bool above = PlacedAbove();
    if (animateOpening)
    {
        const float bottom = yBottom + lineHeight;
        AnimateColor(highlight.Get());
        AnimatePosition(highlight.Get(), above, bottom);
        for (Ref<UILabel> label : *labels)
        {
            AnimateColor(label.Get());
            AnimatePosition(label.Get(), above, bottom);
        }
        AnimateColor(background.Get());
        AnimateScale(background.Get(), above, bottom);
    }
    if (above)
        madeTransform->set_localPosition(Vector3(lo.x, hi.y - yBottom - insets.y, lo.z));
}

void UIPopupList::AnimateColor(PexaWidget* widget)
{
    const Color before = widget->get_color();
    widget->set_color(Color(before.r, before.g, before.b, 0.0f));
    Ref<GameObject> go = widget->get_gameObject();
    PopupEaseOut(PexaTweenColor::Begin(go.Get(), kAnimationSeconds, before));
}

void UIPopupList::AnimatePosition(PexaWidget* widget, bool above, float bottom)
{
    Ref<Transform> t = widget->get_transform();
    const Vector3 target = t->get_localPosition();
    t->set_localPosition(Vector3(target.x, above ? bottom : 0.0f, target.z));
    Ref<GameObject> go = widget->get_gameObject();
    PopupEaseOut(PexaTweenPosition::Begin(go.Get(), kAnimationSeconds, target));
}

void UIPopupList::AnimateScale(PexaWidget* widget, bool above, float bottom)
{
    (void)bottom;
    Ref<Transform> t = widget->get_transform();
    const Vector3 at = t->get_localPosition();
    const float m = static_cast<float>(get_activeFontSize()) * get_activeFontScale() + backgroundBorder * 2.0f;
    const float height = static_cast<float>(widget->height);
    t->set_localScale(Vector3(1.0f, height == 0.0f ? 1.0f : m / height, 1.0f));
    Ref<GameObject> go = widget->get_gameObject();
    PopupEaseOut(PexaTweenScale::Begin(go.Get(), kAnimationSeconds, Vector3(1.0f, 1.0f, 1.0f)));
    if (above)
    {
        t->set_localPosition(Vector3(at.x, at.y - (height - m), at.z));
        PopupEaseOut(PexaTweenPosition::Begin(go.Get(), kAnimationSeconds, at));
    }
}

void UIPopupList::HighlightLabel(UILabel* label, bool instant)
{
    Ref<PexaSprite> highlight = listHighlight;
    if (!PopupLive(highlight.Get()) || !PopupLive(label))
        return;
    if (Ref<PexaTweenPosition> moving = label->GetComponent<PexaTweenPosition>(); PopupLive(moving.Get()) && moving->get_enabled())
        return;
    markedLabel = label;
    Ref<PexaAtlas> sheet = atlas;
    Ref<PexaAtlasSprite> marker = PopupLive(sheet.Get()) ? sheet->GetSprite(markerSprite.Get()) : nullptr;
    if (marker == nullptr)
        return;
    const float p = sheet->get_pixelScale();
    Ref<Transform> lt = label->get_transform();
    const Vector3 target = lt->get_localPosition() +
                           Vector3(-static_cast<float>(marker->borderLeft) * p, static_cast<float>(marker->borderTop) * p, 1.0f);
    Ref<GameObject> highlightObject = highlight->get_gameObject();
    if (instant || !animateOpening)
    {
        highlight->get_transform()->set_localPosition(target);
        return;
    }
    PopupEaseOut(PexaTweenPosition::Begin(highlightObject.Get(), kHighlightSeconds, target));
}

void UIPopupList::HandleItemHover(GameObject* go, bool isOver)
{
    if (!isOver || !PopupLive(go))
        return;
    Ref<UILabel> label = go->GetComponent<UILabel>();
    HighlightLabel(label.Get(), false);
}

void UIPopupList::HandleItemPress(GameObject* go, bool isPressed)
{
    if (!isPressed || !PopupLive(go))
        return;
    Ref<UILabel> label = go->GetComponent<UILabel>();
    SelectItem(label.Get(), true);
}

void UIPopupList::SelectItem(UILabel* label, bool instant)
{
    Ref<UIPopupList> keep(this);
    HighlightLabel(label, instant);
    if (!PopupLive(label))
        return;
    Ref<GameObject> labelObject = label->get_gameObject();
    Ref<PexaEventSink> sink = PexaEventSink::For(labelObject.Get());
    Ref<System::Object> parameter = sink->parameter;
    if (String* item = managed::As<String>(parameter.Get()))
    {
        selectedItem = item;
        TriggerCallbacks();
    }
    else
        selectedItem = nullptr;
    Ref<managed::Array<PexaSoundTrigger>> sounds = GetComponents<PexaSoundTrigger>();
    for (Ref<PexaSoundTrigger> sound : *sounds)
    {
        // At the game's volume of the trigger's side, read now: a volume stored before effects were switched off
        // would still sound.
        if (sound->trigger == PexaSoundTrigger::Trigger::Clicked)
            sound->PlayAtPitch(1.0f);
    }
}

void UIPopupList::Close()
{
    Ref<GameObject> made = listObject;
    if (made == nullptr)
        return;
    itemLabels->Clear();
    set_handlesKeys(false);
    if (animateOpening && PopupLive(made.Get()))
    {
        Ref<managed::Array<PexaWidget>> widgets = made->GetComponentsInChildren<PexaWidget>();
        for (Ref<PexaWidget> widget : *widgets)
        {
            const Color shown = widget->get_color();
            Ref<GameObject> widgetObject = widget->get_gameObject();
            PopupEaseOut(PexaTweenColor::Begin(widgetObject.Get(), kAnimationSeconds, Color(shown.r, shown.g, shown.b, 0.0f)));
        }
        Ref<managed::Array<Collider>> colliders = made->GetComponentsInChildren<Collider>();
        for (Ref<Collider> collider : *colliders)
            collider->set_enabled(false);
        Object::Destroy(made.Get(), kAnimationSeconds);
    }
    else
        Object::Destroy(made.Get());
    listBackground = nullptr;
    listHighlight = nullptr;
    listObject = nullptr;
}
