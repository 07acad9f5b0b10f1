#include "ScriptAPI/IMGUI/GUIContent.h"

#include "Platform/Managed/Exception.h"
#include "ScriptAPI/Texture.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(GUIContent, System::Object, "OrvelEngine.dll", "OrvelEngine", "GUIContent")
{
    c.Serializable();
}

void GUIContent::Ctor()
{
    m_Text = String::Empty();
    m_Tooltip = String::Empty();
}

void GUIContent::Ctor(String* text)
{
    Ctor();
    m_Text = text;
}

void GUIContent::Ctor(GUIContent* source)
{
    managed::NullCheck(source);
    m_Text = source->m_Text;
    m_Image = source->m_Image;
    m_Tooltip = source->m_Tooltip;
}

Ref<String> GUIContent::get_text() { return m_Text; }
void GUIContent::set_text(String* value) { m_Text = value; }
Ref<Texture> GUIContent::get_image() { return m_Image; }
void GUIContent::set_image(Texture* value) { m_Image = value; }
Ref<String> GUIContent::get_tooltip() { return m_Tooltip; }
void GUIContent::set_tooltip(String* value) { m_Tooltip = value; }

void GUIContent::MakeShared()
{
    if (none != nullptr)
        return;
    s_Text = managed::New<GUIContent>();
    s_Image = managed::New<GUIContent>();
    s_TextImage = managed::New<GUIContent>();
    none = managed::New<GUIContent>(String::Empty());
}

Ref<GUIContent> GUIContent::get_none()
{
    MakeShared();
    return none;
}

Ref<GUIContent> GUIContent::ScratchText(String* text)
{
    MakeShared();
    s_Text->m_Text = text;
    return s_Text;
}

Ref<GUIContent> GUIContent::ScratchImage(Texture* image)
{
    MakeShared();
    s_Image->m_Image = image;
    return s_Image;
}

void GUIContent::ClearStaticCache()
{
    MakeShared();
    s_Text->m_Text = nullptr;
    s_Image->m_Image = nullptr;
    s_TextImage->m_Text = nullptr;
    s_TextImage->m_Image = nullptr;
}
} // namespace OrvelEngine
