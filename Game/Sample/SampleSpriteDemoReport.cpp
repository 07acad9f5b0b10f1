#include "Game/Sample/SampleSpriteDemoReport.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteCollectionData.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteInfo.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleSpriteDemoReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleSpriteDemoReport") {}

namespace
{
std::string Place(Transform* t)
{
    char text[48];
    Vector3 p = t->get_position();
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

std::string SpriteName(Skrimkit::skrimSprite* sprite)
{
    Ref<Skrimkit::skrimSpriteInfo> shown = sprite->get_CurrentSprite();
    return shown != nullptr && shown->name != nullptr ? shown->name->ToUtf8() : std::string("nothing");
}
} // namespace

void SampleSpriteDemoReport::Report(const std::string& line)
{
    char at[32];
    std::snprintf(at, sizeof at, " at %.2f s", static_cast<double>(Time::get_time()));
    Ref<System::String> message = System::String::New("SampleSpriteDemoReport: " + line + at);
    Debug::Log(message.Get());
}

void SampleSpriteDemoReport::Start()
{
    if (!Object::op_Implicit(m_Fish.Get()) || m_Fish->get_collection() == nullptr)
        return;
    Ref<Skrimkit::skrimSpriteCollectionData> drawn = m_Fish->get_collection()->get_Active();
    Report("the fish draws from '" + (drawn != nullptr ? drawn->collectionName->ToUtf8() : std::string("no collection")) + "'");
}

void SampleSpriteDemoReport::ReportMade(Skrimkit::skrimSprite* made)
{
    Ref<Transform> root = made->get_transform();
    std::string line = "made '" + made->get_gameObject()->get_name()->ToUtf8() + "' at " + Place(root.Get()) + " showing " +
                       SpriteName(made);
    Ref<Skrimkit::skrimSpriteInfo> shown = made->get_CurrentSprite();
    if (shown != nullptr && shown->boundsData != nullptr && shown->boundsData->get_Length() == 2)
    {
        char size[64];
        Vector3 extent = (*shown->boundsData)[1];
        std::snprintf(size, sizeof size, " of %.2f x %.2f units", static_cast<double>(extent.x), static_cast<double>(extent.y));
        line += size;
    }
    for (int32_t i = 0; i < root->get_childCount(); ++i)
    {
        Ref<Transform> child = root->GetChild(i);
        Ref<Skrimkit::skrimSprite> sprite = child->GetComponent<Skrimkit::skrimSprite>();
        line += (i == 0 ? "; children " : ", ") + child->get_name()->ToUtf8() + " at " + Place(child.Get()) +
                (sprite != nullptr ? " showing " + SpriteName(sprite.Get()) : std::string());
    }
    Report(line);
}

void SampleSpriteDemoReport::Update()
{
    if (Object::op_Implicit(m_Anim.Get()) && Object::op_Implicit(m_Anim->popupText.Get()))
    {
        const bool shown = m_Anim->popupText->get_gameObject()->get_activeSelf();
        if (shown && !m_PopupShown)
            Report("the pop-up shows '" + m_Anim->popupText->get_text()->ToUtf8() + "'");
        else if (!shown && m_PopupShown)
            Report("the pop-up is hidden");
        m_PopupShown = shown;
    }
    if (Object::op_Implicit(m_Runtime.Get()) && m_Runtime->spriteInstance.Get() != m_Made.Get())
    {
        m_Made = m_Runtime->spriteInstance;
        if (Object::op_Implicit(m_Made.Get()))
            ReportMade(m_Made.Get());
    }
}
