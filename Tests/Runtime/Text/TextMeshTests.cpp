// The text mesh component: placement by anchor and alignment, scale, rebuilds, and its stored form.
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/TextMesh.h"
#include "Tests/Runtime/Text/TextLayoutTestSupport.h"

namespace
{
class TextMeshTest : public TextLayoutFixture
{
protected:
    void SetUp() override
    {
        TextLayoutFixture::SetUp();
        InstallTextGeneratorCacheSlots();
        m_Font = MakeBlockFont();
        m_Font->SetPixelScale(1.0f);
    }
    void TearDown() override
    {
        ClearCachedTextGenerators();
        TextLayoutFixture::TearDown();
    }
    TextMesh* MakeTextMesh(const std::string& text, int anchor, int alignment)
    {
        TextMesh* textMesh = Track(
            static_cast<TextMesh*>(Object::CreateObjectByClassID(TextMesh::kClassID, 0, kMemFont, kCreateObjectDefault)));
        textMesh->Reset();
        textMesh->SetFont(PPtr<Font>(m_Font));
        textMesh->SetAnchor(int16_t(anchor));
        textMesh->SetAlignment(int16_t(alignment));
        textMesh->SetText(text);
        return textMesh;
    }
    static Vector3f Min(const AABB& box) { return box.GetCenter() - box.GetExtent(); }
    static Vector3f Max(const AABB& box) { return box.GetCenter() + box.GetExtent(); }
    Font* m_Font = nullptr;
};

TEST_F(TextMeshTest, AnchorAndAlignmentPlaceTheBlockAroundTheOrigin)
{
    // Two lines "ABCD" and "AB": 40 wide, 24 high.
    TextMesh* lowerRight = MakeTextMesh("ABCD\nAB", 8, 2);
    const AABB right = lowerRight->GetMesh()->GetBounds();
    EXPECT_EQ(Max(right).x, 0.0f);
    EXPECT_EQ(Min(right).y, 0.0f);
    EXPECT_EQ(Min(right).x, -40.0f);
    EXPECT_EQ(Max(right).y, 24.0f);
    // The second line ends at x = 0 too: its last glyph's quad (x + 1 .. x + 9) is the last before the end.
    std::vector<Vector3f> positions(lowerRight->GetMesh()->GetVertexCount());
    lowerRight->GetMesh()->GetVertices(positions.data());
    EXPECT_EQ(positions[6 * 4 + 1].x, -1.0f);

    TextMesh* centred = MakeTextMesh("ABCD\nAB", 4, 0);
    const AABB middle = centred->GetMesh()->GetBounds();
    EXPECT_EQ(middle.GetCenter(), Vector3f(0.0f, 0.0f, 0.0f));
    centred->GetMesh()->GetVertices(positions.data());
    EXPECT_EQ(positions[0].x, -19.0f); // lines start at the block's left edge
    EXPECT_EQ(positions[5 * 4].x, -19.0f);
    EXPECT_EQ(positions[0].y, 11.0f); // y grows upward: 12 - 1
}

TEST_F(TextMeshTest, CharacterSizeTimesPixelScaleIsTheSizeOfALayoutPixel)
{
    m_Font->SetPixelScale(0.1f);
    TextMesh* textMesh = Track(
        static_cast<TextMesh*>(Object::CreateObjectByClassID(TextMesh::kClassID, 0, kMemFont, kCreateObjectDefault)));
    textMesh->Reset();
    textMesh->SetFont(PPtr<Font>(m_Font));
    textMesh->SetCharacterSize(0.1f);
    textMesh->SetOffsetZ(2.0f);
    textMesh->SetText("AB");
    const AABB box = textMesh->GetMesh()->GetBounds();
    EXPECT_NEAR(box.GetExtent().x * 2.0f, 20.0f * 0.01f, 1e-6f);
    EXPECT_NEAR(box.GetExtent().y * 2.0f, 12.0f * 0.01f, 1e-6f);
    EXPECT_EQ(box.GetCenter().z, 2.0f);
}

TEST_F(TextMeshTest, SettingTheSameTextLeavesTheMeshAlone)
{
    TextMesh* textMesh = MakeTextMesh("Same", 0, 0);
    Mesh* mesh = textMesh->GetMesh();
    const AABB marker(Vector3f(7.0f, 7.0f, 7.0f), Vector3f(1.0f, 1.0f, 1.0f));
    mesh->SetBounds(marker);
    textMesh->SetText("Same");
    EXPECT_EQ(mesh->GetBounds().GetCenter(), marker.GetCenter());
    textMesh->SetText("Other");
    EXPECT_NE(mesh->GetBounds().GetCenter(), marker.GetCenter());
    EXPECT_EQ(mesh->GetHideFlags(), 13u);
    EXPECT_EQ(textMesh->GetMesh(), mesh);
}

TEST_F(TextMeshTest, AFontRebuildRebuildsEveryTextMesh)
{
    TextMesh* textMesh = MakeTextMesh("AB", 0, 0);
    Mesh* mesh = textMesh->GetMesh();
    mesh->Clear(false);
    ASSERT_EQ(mesh->GetVertexCount(), 0u);
    TextMesh::InitializeClass();
    RefreshAllTextMeshes();
    EXPECT_EQ(mesh->GetVertexCount(), 12u);
}

TEST_F(TextMeshTest, WrittenBytesReadBackEqual)
{
    TextMesh* original = MakeTextMesh("Hi <b>there</b>", 5, 1);
    original->SetOffsetZ(0.5f);
    original->SetCharacterSize(2.0f);
    original->SetLineSpacing(1.5f);
    original->SetTabSize(8.0f);
    original->SetFontSize(20);
    original->SetFontStyle(2);
    original->SetRichText(false);
    original->SetColor(ColorRGBA32(1, 2, 3, 4));
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*original, bytes, kNoTransferInstructionFlags);

    TextMesh* copy = Track(
        static_cast<TextMesh*>(Object::CreateObjectByClassID(TextMesh::kClassID, 0, kMemFont, kCreateObjectDefault)));
    ReadObjectFromMemory(*copy, bytes, kNoTransferInstructionFlags);
    std::vector<UInt8> again;
    WriteObjectToMemory(*copy, again, kNoTransferInstructionFlags);
    EXPECT_EQ(again, bytes);
    EXPECT_EQ(copy->GetText(), "Hi <b>there</b>");
    EXPECT_EQ(copy->GetAnchor(), 5);
    EXPECT_EQ(copy->GetColor().GetUInt32(), ColorRGBA32(1, 2, 3, 4).GetUInt32());
    EXPECT_EQ(copy->GetFontPPtr(), PPtr<Font>(m_Font));
}
} // namespace
