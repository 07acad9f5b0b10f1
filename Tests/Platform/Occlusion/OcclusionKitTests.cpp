// The kit over baked rooms: the eye's cell, doors, the depth buffer of occluders, lights and directional casters,
// and data from outside checked before it is used.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Tests/Platform/Occlusion/OcclusionTestRooms.h"

using namespace occlusiontest;

namespace
{
struct KitRun
{
    const occlusion::Kit& kit = *occlusion::GetOcclusionKit();
    occlusion::Data* data = nullptr;
    std::vector<uint8_t> queryBlock = std::vector<uint8_t>(occlusion::kQuerySize);
    std::vector<float> depth = std::vector<float>(occlusion::kDepthBufferSize / sizeof(float));
    occlusion::Query* query = nullptr;
    uint32_t portals[1] = {0};
    std::vector<int32_t> objectStorage = std::vector<int32_t>(4096), clusterStorage = std::vector<int32_t>(8);
    occlusion::IndexList objects{objectStorage.data(), 4096, 0};
    occlusion::IndexList clusters{clusterStorage.data(), 8, 0};
    occlusion::VisibilityResult result{&objects, depth.data(), &clusters};

    explicit KitRun(const std::vector<uint8_t>& bytes)
    {
        data = kit.loadData(bytes.data(), bytes.size());
        if (data != nullptr)
            query = kit.createQuery(queryBlock.data(), data);
    }
    ~KitRun()
    {
        if (query != nullptr)
            kit.destroyQuery(query);
        if (data != nullptr)
            kit.release(data);
    }
    void SetDoor(bool open)
    {
        portals[0] = open ? 1u : 0u;
        kit.attachPortalStates(query, portals);
    }
    int Query(const float eye[3] = nullptr)
    {
        const float origin[3] = {0, 0, 0};
        occlusion::CameraDescription camera{};
        LookAlongZ(eye != nullptr ? eye : origin, camera.worldToClip);
        std::copy(eye != nullptr ? eye : origin, (eye != nullptr ? eye : origin) + 3, camera.eye);
        return kit.queryVisibility(query, 2, result, camera);
    }
    std::vector<int32_t> Objects() const { return {objects.storage, objects.storage + objects.Count()}; }
    std::vector<int32_t> Clusters() const { return {clusters.storage, clusters.storage + clusters.Count()}; }
    bool BoxVisible(const occlusion::Box& box) const { return kit.boxVisible(depth.data(), box.min, box.max) != 0; }
};
} // namespace

TEST(OcclusionKit, AClosedDoorHidesTheRoomBehindItAndAnOpenOneShowsIt)
{
    KitRun run(BakeRooms());
    ASSERT_NE(run.data, nullptr);
    EXPECT_EQ(run.kit.versionCheck(run.data), 0);
    EXPECT_EQ(run.kit.objectCount(run.data), 3);
    EXPECT_EQ(run.kit.portalCount(run.data), 1);
    EXPECT_EQ(run.kit.portalUserIndex(run.data, 0), 3) << "portals follow the renderer list";
    EXPECT_EQ(run.kit.clusterCount(run.data), 2);
    run.SetDoor(false);
    ASSERT_EQ(run.Query(), 0);
    EXPECT_EQ(run.Objects(), std::vector<int32_t>({0}));
    EXPECT_EQ(run.Clusters(), std::vector<int32_t>({0}));
    run.SetDoor(true);
    ASSERT_EQ(run.Query(), 0);
    // The side room is reached, but its cube behind the wall stays hidden by the wall's depth.
    EXPECT_EQ(run.Objects(), std::vector<int32_t>({0, 1}));
    EXPECT_EQ(run.Clusters(), std::vector<int32_t>({0, 1}));
}

TEST(OcclusionKit, WithoutPortalStatesEveryDoorIsOpen)
{
    KitRun run(BakeRooms());
    ASSERT_EQ(run.Query(), 0);
    EXPECT_EQ(run.Objects(), std::vector<int32_t>({0, 1}));
}

TEST(OcclusionKit, AnEyeInNoCellGetsNoAnswer)
{
    KitRun run(BakeRooms());
    const float outside[3] = {0, 40, 0};
    EXPECT_EQ(run.Query(outside), occlusion::kQueryNoAnswer);
}

TEST(OcclusionKit, TheBoxTestHidesOnlyWhatLiesWhollyBehindAnOccluder)
{
    KitRun run(BakeRooms());
    ASSERT_EQ(run.Query(), 0);
    struct Case
    {
        const char* name;
        occlusion::Box box;
        bool visible;
    };
    const Case cases[] = {
        {"behind the wall", Cube(-6, 0, 34), false},
        {"in the hall", Cube(0, 0, 10), true},
        {"straddling the wall's edge", Cube(-6, 0, 15, 3), true},
        {"in front of the wall", Cube(-3, 0, 20), true},
        {"behind the eye", Cube(0, 0, -3), false},
        {"around the eye", Cube(0, 0, 0), true},
        {"beyond the far plane", Cube(0, 0, 150), false},
        {"far off to the side, projected past every pixel", Cube(1e20f, 0, 10), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run.BoxVisible(c.box), c.visible) << c.name;
}

TEST(OcclusionKit, LightsTouchingNoReachedCellAreDropped)
{
    KitRun run(BakeRooms());
    run.SetDoor(false);
    ASSERT_EQ(run.Query(), 0);
    const float spheres[] = {0, 0, 10, 2, -15, 0, 30, 3, -5, 0, 30, 1};
    int32_t storage[3] = {0, 1, 2};
    occlusion::IndexList lights{storage, 3, 3};
    run.kit.lightSpheres(run.query, lights, spheres, 3, run.clusters);
    EXPECT_EQ(std::vector<int32_t>(storage, storage + lights.Count()), std::vector<int32_t>({0, 2}))
        << "the side room's light is dropped; one reaching over the wall into the hall stays";
}

TEST(OcclusionKit, DirectionalCastersOnlyCountWhereTheirShadowReachesASeenCell)
{
    // A caster high in the side room whose shadow falls straight down stays there; a light from the left
    // throws it into the hall.
    std::vector<occlusion::Box> objects = RoomObjects();
    objects.push_back(Cube(-15, 5, 30));
    KitRun run(BakeRooms(objects));
    run.SetDoor(false);
    ASSERT_EQ(run.Query(), 0);
    struct Case
    {
        const char* name;
        float direction[3];
        std::vector<int32_t> casters;
    };
    const Case cases[] = {{"straight down", {0, -1, 0}, {0}}, {"from the left", {1, -0.2f, 0}, {0, 1, 2, 3}}};
    for (const Case& c : cases)
    {
        alignas(16) static uint8_t block[occlusion::kShadowCullerSize];
        const float boxes[] = {-16, -1, 20, -14, 1, 22, 1, -1, 20, 3, 1, 22};
        int32_t seen = 0;
        const occlusion::IndexList visible{&seen, 0, 0};
        occlusion::ShadowCuller* culler =
            run.kit.createShadowCuller(block, run.data, run.result, c.direction, boxes, 2, visible);
        int32_t staticStorage[8], dynamicStorage[8];
        occlusion::IndexList statics{staticStorage, 8, 0}, dynamics{dynamicStorage, 8, 0};
        run.kit.staticCasters(run.query, culler, statics);
        run.kit.dynamicCasters(run.query, culler, dynamics);
        EXPECT_EQ(std::vector<int32_t>(staticStorage, staticStorage + statics.Count()), c.casters) << c.name;
        EXPECT_EQ(std::vector<int32_t>(dynamicStorage, dynamicStorage + dynamics.Count()),
                  c.direction[0] > 0 ? std::vector<int32_t>({0, 1}) : std::vector<int32_t>({1}))
            << c.name;
    }
}

TEST(OcclusionKit, RandomBoxesAreNeverShownOutsideTheFrustumNorHiddenInFrontOfEveryOccluder)
{
    std::mt19937 random(124);
    std::uniform_real_distribution<float> x(-24, 24), y(-9, 9), z(-4, 49), half(0.1f, 2.0f);
    std::vector<occlusion::Box> boxes;
    for (int i = 0; i < 1000; ++i)
        boxes.push_back(Cube(x(random), y(random), z(random), half(random)));
    KitRun run(BakeRooms(boxes));
    run.SetDoor(true);
    ASSERT_EQ(run.Query(), 0);
    const std::vector<int32_t> visible = run.Objects();
    float clip[16];
    const float eye[3] = {0, 0, 0};
    LookAlongZ(eye, clip);
    // The frustum set: boxes not wholly behind one of the six planes (row 3 plus or minus rows 0 to 2).
    const auto inFrustum = [&](const occlusion::Box& box) {
        for (int plane = 0; plane < 6; ++plane)
        {
            const float sign = plane % 2 == 0 ? 1.0f : -1.0f;
            float sum = clip[15] + sign * clip[12 + plane / 2];
            for (int i = 0; i < 3; ++i)
            {
                const float a = clip[i * 4 + 3] + sign * clip[i * 4 + plane / 2];
                sum += a * (a >= 0 ? box.max[i] : box.min[i]);
            }
            if (sum < 0)
                return false;
        }
        return true;
    };
    int shownCount = 0, openCount = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const bool shown = std::find(visible.begin(), visible.end(), int32_t(i)) != visible.end();
        shownCount += shown;
        if (shown)
            EXPECT_TRUE(inFrustum(boxes[i])) << "box " << i << " shown outside the frustum";
        // Every occluder (and so every hidden place) lies at z 12 or beyond.
        if (inFrustum(boxes[i]) && boxes[i].max[2] < 12.0f)
        {
            ++openCount;
            EXPECT_TRUE(shown) << "box " << i << " in front of every occluder is hidden";
        }
    }
    EXPECT_GT(openCount, 20) << "the sample reaches the case it checks";
    EXPECT_LT(shownCount, 1000);
}

TEST(OcclusionKit, BadDataIsRefusedAndAnOldVersionIsLoadedOnlyToBeRejected)
{
    const std::vector<uint8_t> good = BakeRooms();
    ASSERT_GT(good.size(), 48u);
    const auto word = [](std::vector<uint8_t> bytes, size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + size_t(i)] = uint8_t(value >> (8 * i));
        return bytes;
    };
    const auto floatWord = [&](const std::vector<uint8_t>& bytes, size_t offset, float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return word(bytes, offset, bits);
    };
    const uint32_t portalOffset = good[20] | good[21] << 8, objectOffset = good[28] | good[29] << 8,
                   refOffset = good[44] | good[45] << 8;
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"a header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"the last section cut short", std::vector<uint8_t>(good.begin(), good.end() - 4)},
        {"another magic word", word(good, 0, 0x12345678u)},
        {"a cell count beyond the bytes", word(good, 8, 0xFFFFFFFFu)},
        {"an object count beyond the bytes", word(good, 24, 1000000u)},
        {"an offset beyond the bytes", word(good, 36, 0x7FFFFFF0u)},
        {"an unaligned offset", word(good, 12, 50u)},
        {"a portal naming no cell", word(good, portalOffset + 24, 7u)},
        {"a negative portal cell", word(good, portalOffset + 28, 0xFFFFFFFFu)},
        {"an object's cells past the references", word(good, objectOffset + 28, 1000u)},
        // The first object listing all three references, the other two theirs again: five listed, three stored.
        {"objects listing more references than are stored", word(good, objectOffset + 32, 3u)},
        {"a negative user index", word(good, objectOffset + 24, 0x80000000u)},
        {"a reference to no cell", word(good, refOffset, 9u)},
        {"a box turned inside out", floatWord(good, 48, 99.0f)},
        {"a box of NaN", floatWord(good, 52, std::nanf(""))},
    };
    const occlusion::Kit& kit = *occlusion::GetOcclusionKit();
    for (const Case& c : cases)
    {
        occlusion::Data* data = kit.loadData(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(data, nullptr) << c.name;
        if (data != nullptr)
            kit.release(data);
    }
    occlusion::Data* old = kit.loadData(word(good, 4, 1u).data(), good.size());
    ASSERT_NE(old, nullptr);
    EXPECT_NE(kit.versionCheck(old), 0);
    EXPECT_EQ(kit.size(old), good.size());
    kit.release(old);
    occlusion::Data* data = kit.loadData(good.data(), good.size());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(kit.size(data), good.size());
    EXPECT_EQ(std::memcmp(kit.bytes(data), good.data(), good.size()), 0) << "the data is written back as read";
    kit.release(data);
}

// Eight rooms in a row along the view, each door listed after the one beyond it: the walk from the eye's room
// goes through every door of each room it reaches, whichever end of a door the room is and wherever the door
// stands in the list.
TEST(OcclusionKit, TheWalkGoesRoomByRoomThroughEachRoomsOwnDoors)
{
    std::string text;
    std::vector<occlusion::Box> objects;
    for (int k = 0; k < 8; ++k)
    {
        text += "cell r" + std::to_string(k) + " -4 -4 " + std::to_string(k == 0 ? -5 : 10 * k) + " 4 4 " +
                std::to_string(10 * k + 10) + "\n";
        objects.push_back(Cube(0, 0, float(10 * k + 5)));
    }
    for (int k = 7; k >= 1; --k)
    {
        const std::string near = "r" + std::to_string(k - 1), far = "r" + std::to_string(k);
        // Odd doors name the far room first.
        text += "portal d" + std::to_string(k) + " " + (k % 2 != 0 ? far + " " + near : near + " " + far) +
                " -4 -4 " + std::to_string(10 * k - 1) + " 4 4 " + std::to_string(10 * k + 1) + "\n";
    }
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(occlusionbaker::BakeText(text, objects, bytes, error)) << error;
    KitRun run(bytes);
    ASSERT_NE(run.data, nullptr);
    ASSERT_EQ(run.Query(), 0);
    EXPECT_EQ(run.Clusters(), std::vector<int32_t>({0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(run.Objects(), std::vector<int32_t>({0, 1, 2, 3, 4, 5, 6, 7}));
}
