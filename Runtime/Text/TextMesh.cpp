#include "Runtime/Text/TextMesh.h"

#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshRenderer.h"

IMPLEMENT_OBJECT_CLASS(TextMesh)
IMPLEMENT_OBJECT_SERIALIZE(TextMesh)

namespace
{
const int32_t kTextMeshOwnMeshLoadMode = 4;
const uint32_t kTextMeshOwnMeshHideFlags = 13;
int32_t g_TextMeshBuiltinFontID = 0;

void RebuildEveryTextMesh()
{
    std::vector<int32_t> ids;
    Object::ListObjectIDsOfClass(TextMesh::kClassID, &ids, false);
    for (int32_t id : ids)
        if (Object* object = Object::FindLoadedObject(id))
            static_cast<TextMesh*>(object)->RebuildTextMesh();
}
} // namespace

TextMesh::TextMesh(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

TextMesh::~TextMesh()
{
    if (m_Mesh != nullptr)
        DeleteObjectImmediately(m_Mesh);
    m_Mesh = nullptr;
}

void TextMesh::InitializeClass()
{
    RegisterMessageMethod<TextMesh, &TextMesh::AttachMeshToRenderer>(kOnDidAddComponent);
    SetRefreshAllTextMeshesSlot(&RebuildEveryTextMesh);
}

void TextMesh::Reset()
{
    Super::Reset();
    m_OffsetZ = 0.0f;
    m_CharacterSize = 1.0f;
    m_LineSpacing = 1.0f;
    m_Anchor = 0;
    m_Alignment = 0;
    m_TabSize = 4.0f;
    m_FontSize = 0;
    m_FontStyle = 0;
    m_RichText = true;
    m_Color = ColorRGBA32(255, 255, 255, 255);
}

void TextMesh::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    AttachMeshToRenderer();
    RebuildTextMesh();
}

Mesh* TextMesh::GetMesh()
{
    if (m_Mesh != nullptr)
        return m_Mesh;
    Object* object = Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemFont, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    m_Mesh = static_cast<Mesh*>(object);
    m_Mesh->Reset();
    m_Mesh->FinishLoad(kTextMeshOwnMeshLoadMode);
    m_Mesh->SetHideFlags(kTextMeshOwnMeshHideFlags);
    return m_Mesh;
}

Font* TextMesh::GetFont()
{
    if (Font* font = m_Font.Get())
        return font;
    if (Object* kept = Object::FindLoadedObject(g_TextMeshBuiltinFontID))
        if (kept->IsDerivedFromClassID(Font::kClassID))
            return static_cast<Font*>(kept);
    Object* builtin = GetBuiltinResources().GetResource(Font::kClassID, "Arial.ttf");
    if (builtin == nullptr || !builtin->IsDerivedFromClassID(Font::kClassID))
        return nullptr;
    g_TextMeshBuiltinFontID = builtin->GetInstanceID();
    return static_cast<Font*>(builtin);
}

void TextMesh::SetText(const std::string& text)
{
    if (text == m_Text)
        return;
    m_Text = text;
    RebuildTextMesh();
}

void TextMesh::RebuildTextMesh()
{
    Mesh* mesh = GetMesh();
    if (mesh == nullptr)
        return;
    const UTF16String text(m_Text.c_str());
    Font* font = GetFont();
    const CachedTextGenerator* entry =
        GetCachedTextGenerator(text, font, m_Anchor, m_Alignment, m_RichText, false, m_Color, m_FontSize, 0.0f,
                               m_TabSize, m_LineSpacing, m_FontStyle);
    if (entry->mesh == nullptr)
        mesh->Clear(true);
    else
    {
        const float width = entry->rect.width, height = entry->rect.height;
        Vector2f offset = GetTextAnchorOffset(*entry, Rectf(0.0f, 0.0f, -width, 2.0f * height));
        // Lines are laid out around x = 0 by their alignment.
        if (m_Alignment == 1)
            offset.x += width * 0.5f;
        else if (m_Alignment == 2)
            offset.x += width;
        const float e = m_CharacterSize * (font != nullptr ? font->GetPixelScale() : 1.0f);
        Matrix4x4f matrix;
        matrix.SetTranslate(Vector3f(offset.x * e, offset.y * e, m_OffsetZ));
        matrix.Scale(Vector3f(e, -e, e));
        mesh->CopyTransformed(*entry->mesh, matrix);
        mesh->SetBounds(TransformAABB(entry->mesh->GetBounds(), matrix));
    }
    if (Orvel::GameObject* gameObject = GetGameObjectPtr())
        SetTextMeshOnRenderer(*gameObject, mesh);
}

void TextMesh::AttachMeshToRenderer()
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    if (HasTextMeshRenderer(*gameObject))
        SetTextMeshOnRenderer(*gameObject, GetMesh());
}
