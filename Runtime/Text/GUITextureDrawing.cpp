// GUITexture and the GUI texture drawer: one quad or a nine-slice of 16 vertices and 54 indices through the
// device's shared dynamic buffer.
#include <cmath>
#include <cstring>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Image/ColorConversion.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Text/GUIElements.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const uint32_t kGUIQuadChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
constexpr uint32_t kGUIHiddenDontSave = 13;
constexpr int kGUILightmapFormatRGBM = 6;

// The shared material and its shader, kept by instance ID so a destroyed one is made again.
int32_t s_GUITextureMaterialID = 0;
Vitrail::FastPropertyName s_GUIMainTexName;

struct GUIQuadVertex
{
    float x, y, z;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(GUIQuadVertex) == 24, "position, colour and uv, packed");

float SnapToPixel(float value) { return std::floor(value + 0.5f); }

bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

// The 54 indices of a 4 x 4 vertex grid: two triangles per cell.
void WriteNineSliceIndices(uint16_t* out)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            const uint16_t k = static_cast<uint16_t>(4 * row + column);
            const uint16_t cell[6] = {k, uint16_t(k + 4), uint16_t(k + 1), uint16_t(k + 1), uint16_t(k + 4),
                                      uint16_t(k + 5)};
            std::memcpy(out, cell, sizeof(cell));
            out += 6;
        }
}

void WriteGridVertices(GUIQuadVertex* out, const float xs[4], const float us[4], const float ys[4], const float vs[4],
                       uint32_t color)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            *out++ = GUIQuadVertex{xs[column], ys[row], 0.0f, color, us[column], vs[row]};
}

// Streams the vertices and indices through the shared buffer and draws them once per pass of the shader; the
// pass is applied through apply(passIndex), which answers the channel binding or null.
template <class ApplyPass>
void DrawGUIChunk(const GUIQuadVertex* vertices, uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                  int passCount, ApplyPass apply)
{
    if (!IsGfxDeviceCreated())
        return;
    DynamicVBO& buffer = GetGfxDevice().GetSharedDynamicBuffer();
    for (int pass = 0; pass < passCount; ++pass)
    {
        const VertexChannelBinding* binding = apply(pass);
        if (binding == nullptr)
            continue;
        void* vertexOut = nullptr;
        void* indexOut = nullptr;
        if (!buffer.ReserveChunk(kGUIQuadChannels, vertexCount, indexCount, kPrimitiveTriangles, &vertexOut,
                                 &indexOut) ||
            vertexOut == nullptr || indexOut == nullptr)
            return;
        std::memcpy(vertexOut, vertices, vertexCount * sizeof(GUIQuadVertex));
        std::memcpy(indexOut, indices, indexCount * sizeof(uint16_t));
        buffer.CommitChunk(vertexCount, indexCount);
        buffer.DrawCommittedChunk(*binding);
    }
}

int ActivePassCount(Shader& shader)
{
    const Vitrail::RuntimeShader* runtime = shader.GetRuntimeShader();
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return 0;
    return runtime->GetActiveSubShader().GetPassCount();
}

int TextureMipLimit(const Texture& texture) { return texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0; }

bool IsFiniteRect(const Rectf& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}
} // namespace

Orvel::Material* GetGUITextureMaterial()
{
    PPtr<Orvel::Material> kept(s_GUITextureMaterialID);
    if (Orvel::Material* material = kept.Get())
        return material;
    Object* found = GetBuiltinResources().GetResource(Shader::kClassID, "Internal-GUITexture.shader");
    if (found == nullptr || !found->IsDerivedFromClassID(Shader::kClassID))
        return nullptr;
    Orvel::Material* material = Orvel::Material::CreateMaterial(static_cast<Shader*>(found), kGUIHiddenDontSave);
    s_GUITextureMaterialID = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

Vector2f GetPaddedTextureScale(Texture& texture)
{
    Vector2f scale(texture.GetUVScaleX(), texture.GetUVScaleY());
    const int width = texture.GetDataWidth(), height = texture.GetDataHeight();
    if (texture.GetDimension() != kTexDim2D || (IsPowerOfTwo(width) && IsPowerOfTwo(height)) ||
        texture.IsNonPowerOfTwoUsable() || texture.GetLightmapFormat() == kGUILightmapFormatRGBM)
        return scale;
    const int shift = TextureMipLimit(texture);
    const int storedWidth = texture.GetGLWidth() >> shift, storedHeight = texture.GetGLHeight() >> shift;
    if (storedWidth >= 1)
        scale.x *= float(width >> shift) / float(storedWidth);
    if (storedHeight >= 1)
        scale.y *= float(height >> shift) / float(storedHeight);
    return scale;
}

void DrawGUITexture(const Rectf& r, Texture* texture, const Rectf& s, int l, int rt, int t, int b, ColorRGBA32 color,
                    Orvel::Material* material)
{
    Orvel::Material* shared = GetGUITextureMaterial();
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    const float tw = float(texture->GetDataWidth()), th = float(texture->GetDataHeight());
    // A texture without data (not uploaded, or sized 0 in its file) would give infinite coordinates.
    if (!(tw > 0.0f && th > 0.0f) || !IsFiniteRect(r) || !IsFiniteRect(s))
        return;
    const float x0 = SnapToPixel(r.x), x3 = SnapToPixel(r.x + r.width);
    const float top = SnapToPixel(r.y), bottom = SnapToPixel(r.y + r.height);
    const uint32_t packed = color.GetUInt32();
    GUIQuadVertex vertices[16];
    uint16_t indices[54];
    uint32_t vertexCount = 4, indexCount = 6;
    if (l == 0 && rt == 0 && t == 0 && b == 0)
    {
        vertices[0] = {x0, bottom, 0.0f, packed, s.x, s.y};
        vertices[1] = {x3, bottom, 0.0f, packed, s.x + s.width, s.y};
        vertices[2] = {x0, top, 0.0f, packed, s.x, s.y + s.height};
        vertices[3] = {x3, top, 0.0f, packed, s.x + s.width, s.y + s.height};
        const uint16_t quad[6] = {0, 2, 1, 1, 2, 3};
        std::memcpy(indices, quad, sizeof(quad));
    }
    else
    {
        const float xs[4] = {x0, x0 + float(l), x3 - float(rt), x3};
        const float us[4] = {s.x, s.x + float(l) / tw, s.x + s.width - float(rt) / tw, s.x + s.width};
        const float ys[4] = {bottom, bottom - float(b), top + float(t), top};
        const float vs[4] = {s.y, s.y + float(b) / th, s.y + s.height - float(t) / th, s.y + s.height};
        WriteGridVertices(vertices, xs, us, ys, vs, packed);
        WriteNineSliceIndices(indices);
        vertexCount = 16;
        indexCount = 54;
    }
    if (material == nullptr)
        material = shared;
    if (material == nullptr)
        return;
    // The material's setters build its sheet when it has none and mark it as changed.
    const Vector2f scale = GetPaddedTextureScale(*texture);
    material->SetTexture(s_GUIMainTexName.index, texture);
    material->SetTextureScale(s_GUIMainTexName.index, scale.x, scale.y);
    material->SetTextureOffset(s_GUIMainTexName.index, 0.0f, 0.0f);
    Shader* shader = material->GetShader();
    if (shader == nullptr)
        return;
    const int subShader = shader->GetActiveSubShaderIndex();
    DrawGUIChunk(vertices, vertexCount, indices, indexCount, ActivePassCount(*shader),
                 [&](int pass) { return material->SetPass(pass, subShader); });
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Orvel::Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), leftBorder, rightBorder, topBorder,
                   bottomBorder, color, material);
}

// A mid-grey, half-transparent picture over the whole of its place until told otherwise.
GUITexture::GUITexture(MemLabelId label, ObjectCreationMode mode)
    : GUIElement(label, mode), m_Color{0.5f, 0.5f, 0.5f, 0.5f}, m_PixelInset(0.0f, 0.0f, 0.0f, 0.0f),
      m_SeenMipLimit(Texture::GetMasterTextureLimit())
{
}

GUITexture::~GUITexture()
{
    if (m_Sheet != nullptr)
        m_Sheet->Release(kMemShader);
}

void GUITexture::InitializeClass() { s_GUIMainTexName.Init("_MainTex"); }

void GUITexture::CleanupClass() { s_GUITextureMaterialID = 0; }

void GUITexture::Reset()
{
    Super::Reset();
    m_Color = StoredColorRGBAf{0.5f, 0.5f, 0.5f, 0.5f};
    m_PixelInset = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
}

void GUITexture::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    RebuildPropertySheet();
}

Texture* GUITexture::GetTexture() const { return m_Texture.Get(); }

void GUITexture::SetTexture(Texture* texture)
{
    m_Texture.SetInstanceID(texture != nullptr ? texture->GetInstanceID() : 0);
    if (texture != nullptr)
    {
        m_SeenWidth = texture->GetDataWidth();
        m_SeenHeight = texture->GetDataHeight();
        m_SeenMipLimit = TextureMipLimit(*texture);
    }
    else
        m_SeenMipLimit = Texture::GetMasterTextureLimit();
    RebuildPropertySheet();
}

void GUITexture::SetColor(const StoredColorRGBAf& color)
{
    m_Color = color;
    RebuildPropertySheet();
}

void GUITexture::SetBorders(int left, int right, int top, int bottom)
{
    m_LeftBorder = left;
    m_RightBorder = right;
    m_TopBorder = top;
    m_BottomBorder = bottom;
}

void GUITexture::RebuildPropertySheet()
{
    Orvel::Material* material = GetGUITextureMaterial();
    Texture* texture = GetTexture();
    if (material == nullptr || texture == nullptr)
        return;
    Shader* shader = material->GetShader();
    if (shader == nullptr)
        return;
    if (m_Sheet != nullptr)
        m_Sheet->Release(kMemShader);
    m_Sheet = shader->CreatePropertySheet();
    if (m_Sheet == nullptr)
        return;
    const Vector2f scale = GetPaddedTextureScale(*texture);
    m_Sheet->SetTextureWithScaleOffset(s_GUIMainTexName.index, texture, scale.x, scale.y, 0.0f, 0.0f);
}

Rectf GUITexture::GetElementRect(const Rectf& cam)
{
    const Orvel::Transform* transform = QueryComponent<Orvel::Transform>();
    if (transform == nullptr)
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    const Vector3f position = transform->GetPosition();
    const Vector3f scale = transform->GetApproxWorldScale();
    return Rectf(m_PixelInset.x + cam.width * (position.x - scale.x * 0.5f),
                 m_PixelInset.y + cam.height * (position.y - scale.y * 0.5f),
                 cam.width * scale.x + m_PixelInset.width, cam.height * scale.y + m_PixelInset.height);
}

void GUITexture::Draw(const Rectf& cam)
{
    Texture* texture = GetTexture();
    if (texture == nullptr || !IsGfxDeviceCreated())
        return;
    if (texture->GetDataWidth() != m_SeenWidth || texture->GetDataHeight() != m_SeenHeight ||
        TextureMipLimit(*texture) != m_SeenMipLimit)
    {
        m_SeenWidth = texture->GetDataWidth();
        m_SeenHeight = texture->GetDataHeight();
        m_SeenMipLimit = TextureMipLimit(*texture);
        RebuildPropertySheet();
    }
    const Rectf rect = GetElementRect(cam);
    if (!IsFiniteRect(rect))
        return;
    GfxDevice& device = GetGfxDevice();
    SavedDeviceMatrices saved(device);
    const float pixels[4] = {0.0f, 0.0f, cam.width, cam.height};
    LoadPixelMatrix(pixels, device, true, false);
    DrawBorderedQuad(rect, *texture);
}

void GUITexture::DrawBorderedQuad(const Rectf& r, Texture& texture)
{
    const float tw = float(texture.GetDataWidth()), th = float(texture.GetDataHeight());
    Orvel::Material* material = GetGUITextureMaterial();
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    if (!(tw > 0.0f && th > 0.0f) || shader == nullptr || m_Sheet == nullptr)
        return;
    const float x0 = SnapToPixel(r.x), x3 = SnapToPixel(r.x + r.width);
    const float y0 = SnapToPixel(r.y), y3 = SnapToPixel(r.y + r.height);
    const float xs[4] = {x0, x0 + float(m_LeftBorder), x3 - float(m_RightBorder), x3};
    const float us[4] = {0.0f, float(m_LeftBorder) / tw, 1.0f - float(m_RightBorder) / tw, 1.0f};
    // Pixel y grows upward here: y0 is the bottom row.
    const float ys[4] = {y0, y0 + float(m_BottomBorder), y3 - float(m_TopBorder), y3};
    const float vs[4] = {0.0f, float(m_BottomBorder) / th, 1.0f - float(m_TopBorder) / th, 1.0f};
    const ColorRGBA32 color = ColorRGBAfToColorRGBA32(ColorRGBAf(m_Color.r, m_Color.g, m_Color.b, m_Color.a));
    GUIQuadVertex vertices[16];
    uint16_t indices[54];
    WriteGridVertices(vertices, xs, us, ys, vs, color.GetUInt32());
    WriteNineSliceIndices(indices);
    const int subShader = shader->GetActiveSubShaderIndex();
    const int32_t stateKey = material->GetStateKey();
    DrawGUIChunk(vertices, 16, indices, 54, ActivePassCount(*shader),
                 [&](int pass) { return shader->SetPass(subShader, pass, stateKey, m_Sheet); });
}
