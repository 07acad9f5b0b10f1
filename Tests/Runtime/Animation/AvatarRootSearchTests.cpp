// Which Transform below an Animator plays its avatar's root: scored by matched skeleton branches with a
// hierarchy, by child names without one.
#include <gtest/gtest.h>

#include "Runtime/Animation/AvatarRootSearch.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"
#include "Tests/Runtime/Animation/AnimatorSceneFixture.h"

using animtest::SceneFixture;
using animtest::SkeletonFixture;
using Orvel::Transform;

TEST(AvatarRootSearch, TheChildPlayingTheSkeletonRootBeatsTheAnimatorsOwnTransform)
{
    SceneFixture scene;
    Transform& root = scene.Add("Character");
    Transform& rig = scene.Add("Rig", &root);
    Transform& hips = scene.Add("Hips", &rig);
    scene.Add("Spine", &hips);
    SkeletonFixture skeleton({"Hips", "Hips/Spine"});
    EXPECT_EQ(FindAvatarRoot(skeleton.skeleton, skeleton.names, root, true), &rig);
}

TEST(AvatarRootSearch, NothingMatchingGivesNoRoot)
{
    SceneFixture scene;
    Transform& root = scene.Add("Character");
    scene.Add("Other", &scene.Add("Thing", &root));
    SkeletonFixture skeleton({"Hips", "Hips/Spine"});
    EXPECT_EQ(FindAvatarRoot(skeleton.skeleton, skeleton.names, root, true), nullptr);
    EXPECT_EQ(FindAvatarRoot(skeleton.skeleton, skeleton.names, root, false), nullptr);
}

TEST(AvatarRootSearch, SiblingsInTheReverseOrderAreFoundByWrappingRound)
{
    SceneFixture scene;
    Transform& root = scene.Add("Character");
    Transform& rig = scene.Add("Rig", &root);
    scene.Add("Right", &rig);
    scene.Add("Left", &rig);
    SkeletonFixture skeleton({"Left", "Right"});
    EXPECT_EQ(FindAvatarRoot(skeleton.skeleton, skeleton.names, root, true), &rig);
}

TEST(AvatarRootSearch, WithoutAHierarchyTwoChildrenOfOneNodesNameBothCount)
{
    SceneFixture scene;
    Transform& root = scene.Add("Character");
    scene.Add("Fin", &root);
    Transform& group = scene.Add("Group", &root);
    scene.Add("Fin", &group);
    scene.Add("Fin", &group);
    SkeletonFixture skeleton({"Fin"});
    // The group's two "Fin" children score 2, the root's one only 1.
    EXPECT_EQ(FindAvatarRoot(skeleton.skeleton, skeleton.names, root, false), &group);
}

TEST(AvatarRootSearch, AChainOfAHundredThousandTransformsIsSearchedWithoutRecursion)
{
    SceneFixture scene;
    Transform& root = scene.Add("Top");
    Transform* last = &root;
    for (int i = 0; i < 100000; ++i)
        last = &scene.AddLinked("Link", *last);
    scene.AddLinked("Hips", *last);
    SkeletonFixture skeleton({"Hips"});
    EXPECT_EQ(FindAvatarRoot(skeleton.skeleton, skeleton.names, root, true), last);
}
