#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Scene/ComponentQueries.h"
#include "Runtime/Utilities/InputEvent.h"
#include "Runtime/Utilities/WeldVertices.h"
#include "SceneTestSupport.h"

using namespace Orvel;
using namespace scenetest;

namespace
{
template <class T>
std::vector<T> Values(const DynamicArray<T>& array)
{
    return std::vector<T>(array.begin(), array.end());
}

TEST(WeldVerticesTest, MergesEqualPositionsAndRefusesBadInput)
{
    const Vector3f a(1, 2, 3), b(4, 5, 6), c(7, 8, 9);
    DynamicArray<Vector3f> positions(kMemTempAlloc);
    DynamicArray<uint16_t> indices(kMemTempAlloc);
    DynamicArray<uint16_t> remap(kMemTempAlloc);
    for (const Vector3f& p : {a, b, a, c})
        positions.PushBack(p);
    for (uint16_t i : {0, 1, 2, 2, 3})
        indices.PushBack(i);
    EXPECT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(Values(positions), (std::vector<Vector3f>{a, b, c}));
    EXPECT_EQ(Values(remap), (std::vector<uint16_t>{0, 1, 0, 2}));
    EXPECT_EQ(Values(indices), (std::vector<uint16_t>{0, 1, 0, 0, 2}));

    EXPECT_FALSE(WeldVertices(positions, indices, remap)); // all distinct now
    EXPECT_EQ(Values(indices), (std::vector<uint16_t>{0, 1, 0, 0, 2}));
    EXPECT_EQ(Values(remap), (std::vector<uint16_t>{0, 1, 2}));

    indices.PushBack(3); // outside the positions
    positions.PushBack(a);
    positions.PopBack();
    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.Size(), 3u);

    DynamicArray<Vector3f> many(kMemTempAlloc);
    DynamicArray<uint16_t> none(kMemTempAlloc);
    many.ResizeInitialized(65537, a);
    EXPECT_FALSE(WeldVertices(many, none, remap));
    EXPECT_EQ(many.Size(), 65537u);
}

TEST(InputEventTest, CopiesOwnTheirCommandName)
{
    InputEvent fresh;
    EXPECT_EQ(fresh.type, 11);
    EXPECT_EQ(fresh.GetCommandName(), nullptr);

    InputEvent* source = new InputEvent();
    source->SetCommandName("Copy");
    InputEvent copy(*source);
    delete source;
    EXPECT_STREQ(copy.GetCommandName(), "Copy");

    const InputEvent& itself = copy;
    copy = itself; // assigning to itself keeps the text
    EXPECT_STREQ(copy.GetCommandName(), "Copy");
    copy = fresh;
    EXPECT_EQ(copy.GetCommandName(), nullptr);
}

typedef SceneTest ComponentQueriesTest;

TEST_F(ComponentQueriesTest, ChildrenAndAncestorSearches)
{
    GameObject* root = NewGameObject("Root");
    Transform* rootTransform = Add<Transform>(*root);
    Component* rootBody = Add<Rigidbody>(*root);
    GameObject* hidden = NewGameObject("Hidden", false);
    Add<Transform>(*hidden)->SetParent(rootTransform);
    Component* hiddenBody = Add<Rigidbody>(*hidden);
    GameObject* shown = NewGameObject("Shown");
    Add<Transform>(*shown)->SetParent(rootTransform);
    Component* box = Add<BoxCollider>(*shown);

    DynamicArray<Component*> found(kMemTempAlloc);
    GetComponentsInChildren(*root, false, Rigidbody::kClassID, found);
    EXPECT_EQ(Values(found), std::vector<Component*>{rootBody});
    found.Clear();
    GetComponentsInChildren(*root, true, Rigidbody::kClassID, found);
    EXPECT_EQ(Values(found), (std::vector<Component*>{rootBody, hiddenBody}));
    found.Clear();
    GetComponentsInChildrenExact(*root, Collider::kClassID, found);
    EXPECT_TRUE(found.Empty());
    GetComponentsInChildren(*root, false, Collider::kClassID, found);
    EXPECT_EQ(Values(found), std::vector<Component*>{box});

    EXPECT_EQ(FindAncestorComponentExact(*hidden, Rigidbody::kClassID), hiddenBody);
    EXPECT_EQ(FindAncestorComponentExact(*shown, Rigidbody::kClassID), rootBody);
    EXPECT_EQ(FindAncestorComponentExact(*shown, Collider::kClassID), nullptr);
}
} // namespace
