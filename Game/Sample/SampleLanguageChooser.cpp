#include "Game/Sample/SampleLanguageChooser.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "Platform/Managed/Arithmetic.h"
#include "Game/Sample/SampleUIResources.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/TextAsset.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/Localization.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaDebugLog.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaScreenAnchor.h"
#include "Toolkits/UI/PexaSoundTrigger.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaTweenMotion.h"
#include "Toolkits/UI/PexaTweenTrigger.h"
#include "Toolkits/UI/Text/UIFont.h"
#include "Toolkits/UI/UILabel.h"
#include "Toolkits/UI/UIPopupList.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(SampleLanguageChooser, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleLanguageChooser") {}

namespace
{
void ChooserLog(const std::string& text)
{
    Debug::Log(String::New("SampleLanguageChooser: " + text).Borrow());
}
} // namespace

void SampleLanguageChooser::Start()
{
    Ref<PexaRoot> root = Object::FindObjectOfType<PexaRoot>();
    Ref<PexaAtlas> atlas = SampleUIResource<PexaAtlas>("ui/sampleatlas");
    Ref<UIFont> font = SampleUIResource<UIFont>("ui/samplefont");
    if (!Object::op_Implicit(root.Get()) || !Object::op_Implicit(atlas.Get()) || !Object::op_Implicit(font.Get()))
    {
        ChooserLog("no UI root, atlas or font to build on");
        return;
    }
    // The third language comes as a key = value file, held by the kept localization component.
    Ref<Localization> languages = Localization::get_instance();
    Ref<managed::Array<TextAsset>> assets = managed::Array<TextAsset>::New(1);
    (*assets)[0] = Resources::Load<TextAsset>(String::New("tables/Francais").Borrow());
    languages->languageAssets = assets;

    Ref<GameObject> rootObject = root->get_gameObject();
    view = rootObject->GetComponentInChildren<Camera>();
    // Under the root, the chooser hears the language changes the UI roots pass on.
    Ref<Transform> rootTransform = rootObject->get_transform();
    get_transform()->set_parent(rootTransform.Get());
    Ref<PexaPanel> panel = PexaTools::AddChild<PexaPanel>(rootObject.Get());
    panel->set_depth(50);
    Ref<GameObject> panelObject = panel->get_gameObject();
    panelObject->set_name(String::New("Languages").Borrow());

    Ref<UILabel> title = PexaTools::AddWidget<UILabel>(panelObject.Get());
    title->set_bitmapFont(font.Get());
    title->set_overflowMethod(UILabel::Overflow::FitBoth);
    caption = title;
    // Under the popup at every size (a fixed place would leave the screen on a landscape one).
    Ref<PexaScreenAnchor> captionAnchor = title->get_gameObject()->AddComponent<PexaScreenAnchor>();
    captionAnchor->container = panelObject;
    captionAnchor->side = PexaScreenAnchor::Side::TopRight;
    captionAnchor->unitOffset = Vector2(kOffsetX, kOffsetY + kCaptionBelow);
    captionAnchor->applyOnce = false;

    Ref<PexaSprite> button = PexaTools::AddWidget<PexaSprite>(panelObject.Get());
    button->set_atlas(atlas.Get());
    button->set_spriteName(String::New("Button").Borrow());
    button->set_kind(PexaSpriteKind::NineSlice);
    button->width = kPopupWidth;
    button->height = kPopupHeight;
    button->set_color(Color(0.3f, 0.5f, 0.8f, 1.0f));
    Ref<GameObject> buttonObject = button->get_gameObject();
    buttonObject->set_name(String::New("Language Popup").Borrow());
    PexaTools::AttachBoxCollider(buttonObject.Get(), false);
    Ref<UILabel> shown = PexaTools::AddWidget<UILabel>(buttonObject.Get());
    shown->set_bitmapFont(font.Get());
    shown->set_overflowMethod(UILabel::Overflow::FitBoth);

    Ref<UIPopupList> list = buttonObject->AddComponent<UIPopupList>();
    list->atlas = atlas;
    list->bitmapFont = font;
    list->frameSprite = String::New("Button");
    list->markerSprite = String::New("Button");
    list->backgroundColor = Color(0.2f, 0.2f, 0.3f, 1.0f);
    list->highlightTint = Color(0.9f, 0.6f, 0.2f, 1.0f);
    list->localizeItems = true;
    list->position = UIPopupList::Position::Below;
    for (const char* language : {"English", "Deutsch", "Francais"})
        list->items->Add(String::Concat(String::New(kItemPrefix).Borrow(), String::New(language).Borrow()));
    list->selectedItem = String::Concat(String::New(kItemPrefix).Borrow(), Localization::get_language().Borrow());
    EventDelegate::Add(list->onChange.Get(), EventDelegate::Callback::Create<&UILabel::ShowPopupSelection>(shown.Get()).Borrow());
    EventDelegate::Add(list->onChange.Get(), EventDelegate::Callback::Create<&SampleLanguageChooser::OnChoice>(this).Borrow());
    popup = list;
    buttonObject->AddComponent<PexaSoundTrigger>();

    Ref<PexaScreenAnchor> anchor = buttonObject->AddComponent<PexaScreenAnchor>();
    anchor->container = panelObject;
    anchor->side = PexaScreenAnchor::Side::TopRight;
    anchor->unitOffset = Vector2(kOffsetX, kOffsetY);
    // Keeps its corner at every size.
    anchor->applyOnce = false;

    // The arrow at the button's right end turns a quarter turn on every click, back on the next.
    Ref<PexaSprite> arrow = PexaTools::AddWidget<PexaSprite>(buttonObject.Get());
    arrow->set_atlas(atlas.Get());
    arrow->set_spriteName(String::New("Button").Borrow());
    arrow->width = 24;
    arrow->height = 12;
    arrow->set_color(Color(1.0f, 0.9f, 0.2f, 1.0f));
    Ref<GameObject> arrowObject = arrow->get_gameObject();
    arrowObject->set_name(String::New("Arrow").Borrow());
    arrowObject->get_transform()->set_localPosition(Vector3(90.0f, 0.0f, 0.0f));
    Ref<PexaTweenRotation> turn = arrowObject->AddComponent<PexaTweenRotation>();
    turn->to = Vector3(0.0f, 0.0f, 90.0f);
    turn->duration = 0.3f;
    turn->set_enabled(false);
    Ref<PexaTweenTrigger> turner = buttonObject->AddComponent<PexaTweenTrigger>();
    turner->targetObject = arrowObject;
    turner->trigger = PexaTweenTrigger::Trigger::Click;
    turner->startDirection = PlayDirection::Toggle;

    Relabel();
}

namespace
{
// A point's place in screen points from the top-left corner.
std::string ChooserPlace(Camera* camera, Vector3 world)
{
    const Vector3 at = camera->WorldToScreenPoint(world);
    const int32_t height = Screen::get_height();
    return std::to_string(managed::ConvToInt32(std::round(at.x))) + " " +
           std::to_string(managed::ConvToInt32(std::round(static_cast<float>(height) - at.y)));
}
} // namespace

void SampleLanguageChooser::Update()
{
    Ref<UIPopupList> list = popup;
    Ref<Camera> camera = view;
    if (!Object::op_Implicit(list.Get()) || !Object::op_Implicit(camera.Get()))
        return;
    Ref<Transform> t = list->get_transform();
    // Places are reported only when asked for: the main road's run keeps its log short.
    if (std::getenv(kReportVariable) == nullptr)
        return;
    if (++updates == 5)
    {
        const Vector3 unit = camera->WorldToScreenPoint(t->TransformPoint(Vector3(1.0f, 0.0f, 0.0f))) -
                             camera->WorldToScreenPoint(t->get_position());
        ChooserLog("popup at " + ChooserPlace(camera.Get(), t->get_position()) + " on " + std::to_string(Screen::get_width()) +
                   "x" + std::to_string(Screen::get_height()) + ", " + std::to_string(unit.x) + " px a unit, in " +
                   Localization::get_language()->ToUtf8());
    }
    // The items are reported once they have slid into place.
    const bool open = list->get_isOpen();
    Ref<UIPopupList::Labels> labels = list->itemLabels;
    bool settled = open;
    for (Ref<UILabel> label : *labels)
    {
        Ref<PexaTweenPosition> slide = label->GetComponent<PexaTweenPosition>();
        if (Object::op_Implicit(slide.Get()) && slide->get_enabled())
            settled = false;
    }
    if (settled && !wasOpen)
    {
        std::string places;
        for (Ref<UILabel> label : *labels)
        {
            Ref<Transform> lt = label->get_transform();
            const Vector3 centre = lt->TransformPoint(Vector3(static_cast<float>(label->width) * 0.5f,
                                                              -static_cast<float>(label->height) * 0.5f, 0.0f));
            places += " \"" + label->get_text()->ToUtf8() + "\" at " + ChooserPlace(camera.Get(), centre) + ";";
        }
        ChooserLog("open with " + std::to_string(labels->get_Count()) + " items:" + places);
    }
    wasOpen = open && (wasOpen || settled);
}

void SampleLanguageChooser::OnChoice()
{
    Ref<UIPopupList> list = UIPopupList::current;
    Ref<String> item = list == nullptr ? nullptr : list->get_value();
    Ref<String> prefix = String::New(kItemPrefix);
    if (item == nullptr || !item->StartsWith(prefix.Get()))
        return;
    Ref<String> language = item->Substring(prefix->get_Length());
    Localization::set_language(language.Get());
}

Ref<String> SampleLanguageChooser::Relabel()
{
    Ref<UILabel> title = caption;
    if (!Object::op_Implicit(title.Get()))
        return nullptr;
    Ref<String> text = Localization::Get(String::New(kCaptionKey).Borrow());
    title->set_text(text.Get());
    return text;
}

void SampleLanguageChooser::OnLanguageChanged()
{
    Ref<String> text = Relabel();
    if (text == nullptr)
        return;
    Ref<String> language = Localization::get_language();
    Ref<managed::Array<System::Object>> values = managed::Array<System::Object>::New(2);
    (*values)[0] = String::New("language");
    (*values)[1] = language;
    PexaDebugLog::Log(values.Get());
    Ref<PexaDebugLog::Lines> lines = PexaDebugLog::get_heldLines();
    const std::string last = lines->get_Count() > 0 ? lines->get_Item(lines->get_Count() - 1)->ToUtf8() : std::string();
    std::string first;
    if (Ref<UIPopupList> list = popup; Object::op_Implicit(list.Get()) && list->items->get_Count() > 0)
        first = Localization::Get(list->items->get_Item(0).Borrow())->ToUtf8();
    ChooserLog("caption \"" + text->ToUtf8() + "\", first item \"" + first + "\", overlay line \"" + last + "\"");
}
