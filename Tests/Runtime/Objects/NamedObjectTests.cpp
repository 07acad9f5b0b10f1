#include <gtest/gtest.h>

#include "ObjectsTestSupport.h"
#include "Runtime/Objects/ConstantString.h"
#include "Runtime/Objects/TextAsset.h"

using namespace testclasses;

namespace
{
TEST(ConstantString, HeapCopiesAreSharedAndFreedWithTheLastReference)
{
    ConstantString* first = new ConstantString("Crate", kMemResource);
    EXPECT_TRUE(first->IsHeapCopy());
    EXPECT_EQ(first->GetHeapLabel(), kMemResource);
    ConstantString second;
    second = *first;
    EXPECT_EQ(second.c_str(), first->c_str());
    EXPECT_EQ(second.GetReferenceCount(), 2u);
    delete first;
    EXPECT_STREQ(second.c_str(), "Crate");
    EXPECT_EQ(second.GetReferenceCount(), 1u);

    const ConstantString& itself = second;
    second = itself; // keeps the text
    EXPECT_STREQ(second.c_str(), "Crate");
    second.Create(second.c_str(), kMemResource); // a copy of its own characters
    EXPECT_STREQ(second.c_str(), "Crate");
}

TEST(ConstantString, InternedTextsNeverAllocate)
{
    ConstantString empty;
    EXPECT_FALSE(empty.IsHeapCopy());
    EXPECT_STREQ(empty.c_str(), "");
    ConstantString a("TextMesh", kMemResource);
    ConstantString b("TextMesh", kMemTexture);
    ConstantString c("", kMemResource);
    EXPECT_FALSE(a.IsHeapCopy());
    EXPECT_FALSE(c.IsHeapCopy());
    EXPECT_EQ(a.c_str(), b.c_str());
    EXPECT_EQ(a.GetReferenceCount(), 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a.c_str()) & 1u, 0u);
}

TEST(NamedObject, NameIsEmptyAtFirstAndOnlyADifferentTextIsCopied)
{
    auto* asset = static_cast<TextAsset*>(Object::CreateObjectByClassID(49, 0, kMemTextAsset, kCreateObjectDefault));
    EXPECT_STREQ(asset->GetName(), "");
    asset->SetName("Crate");
    const char* stored = asset->GetName();
    asset->SetName("Crate");
    EXPECT_EQ(asset->GetName(), stored);
    asset->SetName("TextMesh");
    EXPECT_STREQ(asset->GetName(), "TextMesh");
    asset->SetName(nullptr);
    EXPECT_STREQ(asset->GetName(), "");
    DeleteObjectImmediately(asset);
}

// A transfer over string fields: records names in order and, when reading, hands out new texts.
struct StringFieldTransfer
{
    std::vector<std::string> names;
    std::vector<std::string> incoming;
    void Transfer(std::string& value, const char* name)
    {
        names.push_back(name);
        if (!incoming.empty())
        {
            value = incoming.front();
            incoming.erase(incoming.begin());
        }
    }
};

TEST(NamedObject, TransferCarriesTheNameAsOneStringField)
{
    auto* asset = static_cast<TextAsset*>(Object::CreateObjectByClassID(49, 0, kMemTextAsset, kCreateObjectDefault));
    asset->SetName("Before");
    const char* before = asset->GetName();

    StringFieldTransfer writing;
    asset->NamedObject::Transfer(writing);
    EXPECT_EQ(writing.names, std::vector<std::string>{"m_Name"});
    EXPECT_EQ(asset->GetName(), before); // writing leaves the stored text alone

    StringFieldTransfer reading;
    reading.incoming = {"After"};
    asset->NamedObject::Transfer(reading);
    EXPECT_STREQ(asset->GetName(), "After");
    DeleteObjectImmediately(asset);
}
} // namespace
