// The game's component helpers over the real scene: a named child's component along a path of direct
// children, null for every missing link without raising; a fresh component in place of the old ones,
// which go at the end of the frame.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Game/Data/ColorPalette.h"
#include "Game/Data/ConfigData.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/LoginEntries.h"
#include "Game/Shell/AppRoot.h"
#include "Platform/Managed/Exception.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Toolkits/UI/UILabel.h"

namespace gameutiltest
{
class SeatProbe : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SeatProbe)
};
ORVEL_DEFINE_CLASS(SeatProbe, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SeatProbe") {}
} // namespace gameutiltest

namespace
{
using managed::Ref;
using System::String;
using namespace gameutiltest;
namespace Script = OrvelEngine;

std::string GameUtilRaised(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const managed::ManagedException& e)
    {
        return e.Object()->GetClass()->fullName;
    }
    return "";
}

std::string GameUtilUtf8(System::String* text)
{
    return text == nullptr ? "<null>" : text->ToUtf8();
}

class GameUtilTest : public scripttest::ScriptComponentTest
{
public:
    static Ref<Script::GameObject> Node(const char* name, Script::GameObject* parent)
    {
        Ref<Script::GameObject> made = managed::New<Script::GameObject>(System::String::New(name));
        if (parent != nullptr)
            made->get_transform()->set_parent(parent->get_transform().Get());
        return made;
    }
};

TEST_F(GameUtilTest, FindChildComponentFollowsDirectChildrenAndGivesNullForEveryMissingLink)
{
    // Table -> Seats -> Seat (with the component); Table -> Lamp (without).
    Ref<Script::GameObject> table = Node("Table", nullptr);
    Ref<Script::GameObject> seats = Node("Seats", table.Get());
    Ref<Script::GameObject> seat = Node("Seat", seats.Get());
    Node("Lamp", table.Get());
    Ref<SeatProbe> probe = seat->AddComponent<SeatProbe>();
    ASSERT_NE(probe, nullptr);

    EXPECT_EQ(GameUtil::FindChildComponent<SeatProbe>(table.Get(), ORVEL_STR("Seats/Seat")).Get(), probe.Get());
    EXPECT_EQ(GameUtil::FindChildComponent<SeatProbe>(seats.Get(), ORVEL_STR("Seat")).Get(), probe.Get());
    EXPECT_EQ(GameUtil::FindChildComponentOf<SeatProbe>(seats->get_transform().Get(), ORVEL_STR("Seat")).Get(),
              probe.Get());

    struct Case
    {
        const char* what;
        Ref<Script::GameObject> parent;
        Ref<System::String> path;
    };
    const Case cases[] = {
        {"a grandchild named without the middle name", table, ORVEL_STR("Seat")},
        {"a child without the component", table, ORVEL_STR("Lamp")},
        {"no child of that name", table, ORVEL_STR("Chair")},
        {"a null parent", nullptr, ORVEL_STR("Seats/Seat")},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GameUtil::FindChildComponent<SeatProbe>(c.parent.Get(), c.path.Get()), nullptr) << c.what;
        Script::Component* start = c.parent != nullptr ? c.parent->get_transform().Get() : nullptr;
        EXPECT_EQ(GameUtil::FindChildComponentOf<SeatProbe>(start, c.path.Get()), nullptr) << c.what;
    }

    // A destroyed parent counts as null: the old wrapper is kept, the engine object is gone.
    Ref<Script::Transform> tableTransform = table->get_transform();
    Script::Object::Destroy(table.Get());
    RunFrame();
    ASSERT_FALSE(Script::Object::op_Implicit(table.Get()));
    EXPECT_EQ(GameUtil::FindChildComponent<SeatProbe>(table.Get(), ORVEL_STR("Seats/Seat")), nullptr);
    EXPECT_EQ(GameUtil::FindChildComponentOf<SeatProbe>(tableTransform.Get(), ORVEL_STR("Seats/Seat")), nullptr);
}

TEST_F(GameUtilTest, ReplaceComponentAddsAFreshOneNowAndTheOldOnesGoAtTheEndOfTheFrame)
{
    Ref<Script::GameObject> target = Node("Target", nullptr);
    Ref<Script::GameObject> child = Node("Child", target.Get());
    Ref<SeatProbe> oldA = target->AddComponent<SeatProbe>();
    Ref<SeatProbe> oldB = target->AddComponent<SeatProbe>();
    Ref<SeatProbe> onChild = child->AddComponent<SeatProbe>();

    Ref<SeatProbe> fresh = GameUtil::ReplaceComponent<SeatProbe>(target.Get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh.Get(), oldA.Get());
    EXPECT_NE(fresh.Get(), oldB.Get());
    EXPECT_TRUE(Script::Object::op_Implicit(oldA.Get())) << "the old ones stay until the frame ends";
    EXPECT_TRUE(Script::Object::op_Implicit(oldB.Get()));
    EXPECT_EQ(target->GetComponents<SeatProbe>()->get_Length(), 3);

    RunFrame();
    EXPECT_FALSE(Script::Object::op_Implicit(oldA.Get()));
    EXPECT_FALSE(Script::Object::op_Implicit(oldB.Get()));
    Ref<managed::Array<SeatProbe>> left = target->GetComponents<SeatProbe>();
    ASSERT_EQ(left->get_Length(), 1);
    EXPECT_EQ((*left)[0].Get(), fresh.Get());
    EXPECT_TRUE(Script::Object::op_Implicit(onChild.Get())) << "the children's components are left alone";

    // Through a component: the replacement lands on its game object.
    Ref<SeatProbe> again = GameUtil::ReplaceComponentOf<SeatProbe>(target->get_transform().Get());
    RunFrame();
    EXPECT_FALSE(Script::Object::op_Implicit(fresh.Get()));
    EXPECT_EQ(target->GetComponent<SeatProbe>().Get(), again.Get());
}

TEST_F(GameUtilTest, ReplaceComponentOfAMissingTarget)
{
    EXPECT_EQ(GameUtil::ReplaceComponent<SeatProbe>(nullptr), nullptr);
    Ref<Script::GameObject> gone = Node("Gone", nullptr);
    Script::Object::Destroy(gone.Get());
    RunFrame();
    EXPECT_EQ(GameUtil::ReplaceComponent<SeatProbe>(gone.Get()), nullptr);

    std::string raised;
    try
    {
        GameUtil::ReplaceComponentOf<SeatProbe>(nullptr);
    }
    catch (const managed::ManagedException& e)
    {
        raised = e.Object()->GetClass()->fullName;
    }
    EXPECT_EQ(raised, "System.NullReferenceException");
}

// The game-object helpers: a child or a sibling along a path, null when missing; a null parent or a
// root object's missing parent raises; a component's object goes at the end of the frame.
TEST_F(GameUtilTest, FindChildObjectAndFindSiblingGiveTheObjectOrNull)
{
    Ref<Script::GameObject> table = Node("Table", nullptr);
    Ref<Script::GameObject> seats = Node("Seats", table.Get());
    Ref<Script::GameObject> seat = Node("Seat", seats.Get());
    Ref<Script::GameObject> lamp = Node("Lamp", table.Get());

    EXPECT_EQ(GameUtil::FindChildObject(table->get_transform().Get(), ORVEL_STR("Seats/Seat")).Get(), seat.Get());
    EXPECT_EQ(GameUtil::FindChildObjectOf(table.Get(), ORVEL_STR("Lamp")).Get(), lamp.Get());
    EXPECT_EQ(GameUtil::FindChildObjectOf(table.Get(), ORVEL_STR("Chair")).Get(), nullptr);
    EXPECT_EQ(GameUtil::FindSibling(lamp.Get(), ORVEL_STR("Seats")).Get(), seats.Get());
    EXPECT_EQ(GameUtil::FindSibling(seats.Get(), ORVEL_STR("Seats/Seat")).Get(), seat.Get());
    EXPECT_EQ(GameUtil::FindSibling(seat.Get(), ORVEL_STR("Lamp")).Get(), nullptr) << "not a sibling";

    EXPECT_EQ(GameUtilRaised([] { GameUtil::FindChildObject(nullptr, ORVEL_STR("Lamp")); }), "System.NullReferenceException");
    EXPECT_EQ(GameUtilRaised([] { GameUtil::FindChildObjectOf(nullptr, ORVEL_STR("Lamp")); }), "System.NullReferenceException");
    EXPECT_EQ(GameUtilRaised([&] { GameUtil::FindSibling(table.Get(), ORVEL_STR("Lamp")); }), "System.NullReferenceException");

    GameUtil::DestroyGameObjectOf(nullptr);  // nothing
    GameUtil::DestroyGameObjectOf(seats->get_transform().Get());
    EXPECT_TRUE(Script::Object::op_Implicit(seats.Get())) << "deferred to the end of the frame";
    RunFrame();
    EXPECT_FALSE(Script::Object::op_Implicit(seats.Get()));
    EXPECT_FALSE(Script::Object::op_Implicit(seat.Get()));
    EXPECT_TRUE(Script::Object::op_Implicit(lamp.Get()));
    GameUtil::UnloadRendererTexture(lamp.Get());  // no renderer: nothing
    GameUtil::UnloadRendererTexture(nullptr);
}

// A login value row hands its flag to the root object, where a panel reads it.
TEST_F(GameUtilTest, AValueRowSetsTheRootsRewardCycleIndex)
{
    Ref<AppRoot> root = AppRoot::get_Instance();
    root->set_RewardCycleIndex(0);
    Ref<ValueRow> row = managed::New<ValueRow>(4, uint8_t{3}, 250);
    EXPECT_EQ(row->get_Flag(), 3);
    EXPECT_EQ(row->get_Value(), 250);
    EXPECT_EQ(row->Id, 4);
    EXPECT_EQ(AppRoot::get_Instance()->get_RewardCycleIndex(), 3);
}
// The random nickname over the repository's two lists: a second-list line directly followed by a
// first-list line; an empty list raises.
TEST_F(GameUtilTest, BuildRandomTextJoinsALineOfEachListAndAnEmptyListRaises)
{
    const std::filesystem::path folder =
        std::filesystem::path(ORVEL_TEST_DATA_DIR) / "../Tools/SampleBundle/Tables";
    auto lines = [&](const char* file) {
        std::ifstream in(folder / file, std::ios::binary);
        std::vector<std::string> read;
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                read.push_back(line);
        return read;
    };
    const std::vector<std::string> first = lines("random_first.txt");
    const std::vector<std::string> second = lines("random_second.txt");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    auto put = [](const char* name, const std::string& text) {
        Ref<String> key = String::New(name);
        Ref<String> value = String::New(text);
        ConfigData::get_Instance()->TableCache->set_Item(key.Get(), value.Get());
    };
    std::string firstText, secondText;
    for (const std::string& line : first)
        firstText += line + "\r\n\n";  // blank pieces between lines are dropped
    for (const std::string& line : second)
        secondText += line + "\n";
    put(GameUtil::kRandomTextFirst, firstText);
    put(GameUtil::kRandomTextSecond, secondText);

    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i)
    {
        const std::string text = GameUtilUtf8(GameUtil::BuildRandomText().Get());
        bool matched = false;
        for (const std::string& b : second)
            for (const std::string& a : first)
                matched = matched || text == b + a;
        EXPECT_TRUE(matched) << text;
        seen.insert(text);
    }
    EXPECT_GT(seen.size(), 1u) << "drawn, not fixed";

    put(GameUtil::kRandomTextSecond, "\n\n");
    EXPECT_EQ(GameUtilRaised([] { GameUtil::BuildRandomText(); }), "System.IndexOutOfRangeException");
    ConfigData::get_Instance()->TableCache->Clear();
}

TEST_F(GameUtilTest, MoneyLabelsShowTheAmountInTheColoursOfItsBand)
{
    Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>(System::String::New("Money"));
    holder->SetActive(false);
    Ref<UILabel> label = holder->AddComponent<UILabel>();
    const auto same = [](OrvelEngine::Color a, OrvelEngine::Color32 b) {
        const OrvelEngine::Color expected = b;
        return a.r == expected.r && a.g == expected.g && a.b == expected.b && a.a == expected.a;
    };
    struct Case
    {
        int64_t amount;
        const char* text;
        int32_t top, bottom;
    };
    const Case cases[] = {
        {0, "0", 6, 9},
        {99999, "99999", 6, 9},
        {100000, "100000", 10, 11},
        {999999, "999999", 10, 11},
        {1000000, "1000000", 12, 13},
        {50000000, "50000000", 12, 13},
        {INT64_MAX, "9223372036854775807", 12, 13},
    };
    for (const Case& c : cases)
    {
        GameUtil::SetMoneyLabel(label, c.amount);
        EXPECT_EQ(label->get_text()->ToUtf8(), c.text);
        EXPECT_TRUE(label->UseGradient);
        EXPECT_TRUE(same(label->GradientTopColor, ColorPalette::Get(c.top))) << c.amount;
        EXPECT_TRUE(same(label->GradientBottomColor, ColorPalette::Get(c.bottom))) << c.amount;
        EXPECT_EQ(label->get_color().a, 1.0f);
    }
    // The largest band's bottom is slightly translucent.
    EXPECT_EQ(ColorPalette::Get(13).a, 225);
    // A negative amount leaves the label as it was; a null label raises.
    GameUtil::SetMoneyLabel(label, -1);
    EXPECT_EQ(label->get_text()->ToUtf8(), "9223372036854775807");
    EXPECT_THROW(GameUtil::SetMoneyLabel(nullptr, 5), managed::ManagedException);
    GameUtil::SetMoneyLabel(nullptr, -5);  // negative first: nothing to touch

    // Decimal amounts keep their places; the band follows the whole part.
    GameUtil::FormatMoneyText(label, MoneyAmount{12345050, 2});
    EXPECT_EQ(label->get_text()->ToUtf8(), "123450.50");
    EXPECT_TRUE(same(label->GradientTopColor, ColorPalette::Get(10)));
    GameUtil::FormatMoneyText(label, MoneyAmount{5, 3});
    EXPECT_EQ(label->get_text()->ToUtf8(), "0.005");
    EXPECT_EQ(MoneyAmount({INT64_MIN, 0}).ToText(), "-9223372036854775808");

    // AddChildTo: a clone of the prefab under the parent component's object.
    Ref<OrvelEngine::GameObject> prefab = managed::New<OrvelEngine::GameObject>(System::String::New("Coin"));
    Ref<OrvelEngine::GameObject> child = GameUtil::AddChildTo(prefab, label);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->get_transform()->get_parent().Get(), holder->get_transform().Get());
}

} // namespace
