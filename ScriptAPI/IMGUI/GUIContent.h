#pragma once
// OrvelEngine.GUIContent: what a control shows, a text, an image and a tooltip. The engine reads the text and
// the image by their field names. Three shared scratch contents let the text and image forms of the controls
// draw without allocating; a caller uses a scratch content before the next call fills it again.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"

namespace OrvelEngine
{
class Texture;

class GUIContent : public System::Object
{
    ORVEL_CLASS(GUIContent)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Text, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(m_Image, (.Private()), managed::Ref<Texture>);
    ORVEL_DECLARE_FIELD_WITH(m_Tooltip, (.Private()), managed::Ref<System::String>);

    ORVEL_DECLARE_STATIC_FIELD(none, managed::Ref<GUIContent>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Text, (.Private()), managed::Ref<GUIContent>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Image, (.Private()), managed::Ref<GUIContent>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_TextImage, (.Private()), managed::Ref<GUIContent>);

    void Ctor();
    void Ctor(System::String* text);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    void Ctor(GUIContent* source);
    ORVEL_EXPOSE_CONSTRUCTOR(GUIContent*);

    ORVEL_DECLARE_METHOD(get_text, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_text, void(System::String* value));
    ORVEL_DECLARE_METHOD(get_image, managed::Ref<Texture>());
    ORVEL_DECLARE_METHOD(set_image, void(Texture* value));
    ORVEL_DECLARE_METHOD(get_tooltip, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_tooltip, void(System::String* value));

    // The shared contents, made on first use.
    static managed::Ref<GUIContent> get_none();
    ORVEL_EXPOSE(get_none);
    static managed::Ref<GUIContent> ScratchText(System::String* text);
    ORVEL_EXPOSE(ScratchText);
    static managed::Ref<GUIContent> ScratchImage(Texture* image);
    ORVEL_EXPOSE(ScratchImage);
    // The end of a GUI pass empties the three scratch contents.
    static void ClearStaticCache();
    ORVEL_EXPOSE(ClearStaticCache);

private:
    static void MakeShared();
};
} // namespace OrvelEngine
