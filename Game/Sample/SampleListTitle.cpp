#include "Game/Sample/SampleListTitle.h"

#include <cmath>
#include <string>

#include "Platform/Managed/Arithmetic.h"
#include "Game/Sample/SampleUIResources.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaPanelSpring.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/Text/UIFont.h"
#include "Toolkits/UI/UILabel.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(SampleListTitle, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleListTitle") {}

namespace
{
void TitleLog(const std::string& text)
{
    Debug::Log(String::New("SampleListTitle: " + text).Borrow());
}

std::string TitleRounded(float value)
{
    return std::to_string(managed::ConvToInt32(std::round(value)));
}
} // namespace

void SampleListTitle::Start()
{
    Ref<PexaAtlas> atlas = SampleUIResource<PexaAtlas>("ui/sampleatlas");
    Ref<UIFont> font = SampleUIResource<UIFont>("ui/samplefont");
    if (!Object::op_Implicit(atlas.Get()) || !Object::op_Implicit(font.Get()))
    {
        TitleLog("no atlas or font to build on");
        return;
    }
    Ref<GameObject> own = get_gameObject();
    Ref<PexaSprite> back = PexaTools::AddWidget<PexaSprite>(own.Get());
    back->set_atlas(atlas.Get());
    back->set_spriteName(String::New("Button").Borrow());
    back->set_kind(PexaSpriteKind::NineSlice);
    back->set_width(kWidth);
    back->set_height(kHeight);
    back->set_color(Color(0.85f, 0.45f, 0.75f, 1.0f));
    Ref<GameObject> backObject = back->get_gameObject();
    backObject->set_name(String::New("List Title Back").Borrow());
    Ref<UILabel> title = PexaTools::AddWidget<UILabel>(backObject.Get());
    title->set_bitmapFont(font.Get());
    title->set_overflowMethod(UILabel::Overflow::FitBoth);
    title->set_text(String::New("Top").Borrow());
    // Cream, not white: the level's sign is checked for being its only white text.
    title->set_color(Color(1.0f, 0.94f, 0.75f, 1.0f));
    PexaTools::AttachBoxCollider(backObject.Get(), false);
    Ref<PexaEventSink> sink = PexaEventSink::For(backObject.Get());
    sink->onClick = PexaEventSink::Handler::Combine(
        sink->onClick, PexaEventSink::Handler::Create<&SampleListTitle::OnTitleTapped>(this).Borrow());
}

void SampleListTitle::OnTitleTapped(GameObject*)
{
    Ref<GameObject> list = m_List;
    Ref<PexaPanel> panel = Object::op_Implicit(list.Get()) ? list->GetComponent<PexaPanel>() : nullptr;
    if (!Object::op_Implicit(panel.Get()))
        return;
    // The window stays where the list began: its local position plus the clip shift is its top.
    const Vector3 at = list->get_transform()->get_localPosition();
    const Vector2 shift = panel->get_ClipShift();
    const Vector3 top(at.x + shift.x, at.y + shift.y, at.z);
    Ref<PexaPanelSpring> spring = PexaPanelSpring::Begin(list.Get(), top, kStrength);
    spring->onFinished = PexaPanelSpring::FinishedHandler::Create<&SampleListTitle::OnSprungBack>(this);
    TitleLog("tapped, the list springs back " + TitleRounded(std::fabs(top.y - at.y)) + " units to its top");
}

void SampleListTitle::OnSprungBack()
{
    Ref<GameObject> list = m_List;
    Ref<PexaPanel> panel = Object::op_Implicit(list.Get()) ? list->GetComponent<PexaPanel>() : nullptr;
    if (!Object::op_Implicit(panel.Get()))
        return;
    const Vector2 shift = panel->get_ClipShift();
    TitleLog("the list is back at its top, its clip shift " + TitleRounded(shift.x) + " " + TitleRounded(shift.y));
}
