// The text list on a monospaced bitmap font (16 px lines, 10 px glyphs): history limit, the window of lines the
// scroll value shows, the scroll bar's handle, rebuilding on a resize, and the game's list revealing its bar.
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Toolkits/UI/PexaScrollBar.h"
#include "Toolkits/UI/PexaScrollingTextLog.h"
#include "Toolkits/UI/PexaTextLog.h"
#include "Toolkits/UI/UILabel.h"

namespace pexatextlogtest
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

class PexaTextLogTest : public pexatexttest::PexaTextTest
{
public:
    // A list whose label shows `lines` lines of 16 px, 200 px wide, started.
    template <typename T = PexaTextLog>
    Ref<T> NewLog(int32_t lines)
    {
        font = MonoFont(10);
        Ref<GameObject> go = managed::New<GameObject>(String::New("Log"));
        Ref<GameObject> child = managed::New<GameObject>(String::New("Text"));
        child->get_transform()->SetParent(go->get_transform().Get(), false);
        label = child->AddComponent<UILabel>();
        label->set_bitmapFont(font.Get());
        label->set_fontSize(16);
        label->width = 200;
        label->height = 16 * lines;
        Ref<T> log = go->AddComponent<T>();
        log->textLabel = label;  // a widget without a panel moves under a new root at its first frame
        return log;
    }
    std::string Shown() { return label->text == nullptr ? std::string() : label->text->ToUtf8(); }

    Ref<UIFont> font;
    Ref<UILabel> label;
};

TEST_F(PexaTextLogTest, TheScrollValueChoosesTheWindowOfLines)
{
    Ref<PexaTextLog> log = NewLog(3);
    RunFrame();
    EXPECT_EQ(label->overflowMethod, UILabel::Overflow::CutContent);
    log->Add(String::New("aa\nbb").Get());
    log->Add(String::New("cc").Get());
    log->Add(String::New("dd\nee\nff\ngg").Get());
    EXPECT_EQ(log->totalLines, 7);
    EXPECT_EQ(log->get_scrollHeight(), 4);
    EXPECT_EQ(Shown(), "aa\nbb\ncc");
    log->set_scrollValue(1.0f);
    EXPECT_EQ(Shown(), "ee\nff\ngg");
    log->set_scrollValue(0.5f);
    EXPECT_EQ(Shown(), "cc\ndd\nee");
    log->OnScroll(1.0f);  // one line up the list: 16 px over 4 hidden lines
    EXPECT_EQ(log->get_scrollValue(), 0.0f);
    log->OnDrag(OrvelEngine::Vector2(0.0f, 32.0f));
    EXPECT_FLOAT_EQ(log->get_scrollValue(), 0.5f);
    log->Clear();
    EXPECT_EQ(Shown(), "");
}

TEST_F(PexaTextLogTest, OldestParagraphsGoAtTheLimit)
{
    Ref<PexaTextLog> log = NewLog(3);
    RunFrame();
    for (int i = 1; i <= 51; ++i)
        log->Add(String::New(("p" + std::to_string(i)).c_str()).Get());
    ASSERT_EQ(log->paragraphs->size, 50);
    EXPECT_EQ(log->paragraphs->get_Item(0)->text->ToUtf8(), "p2");
    // A limit below one keeps the newest paragraph (at 0 the list would lose one it does not have).
    log->historyLimit = 0;
    log->Add(String::New("last").Get());
    ASSERT_EQ(log->paragraphs->size, 1);
    EXPECT_EQ(Shown(), "last");
}

TEST_F(PexaTextLogTest, TheBarsHandleShowsTheVisibleShareAndAResizeRebuildsOnce)
{
    Ref<PexaScrollingTextLog> log = NewLog<PexaScrollingTextLog>(4);
    Ref<GameObject> barObject = managed::New<GameObject>(String::New("Bar"));
    Ref<PexaScrollBar> bar = barObject->AddComponent<PexaScrollBar>();
    bar->fillWidget = barObject->AddComponent<PexaWidget>();
    log->scrollBar = bar;
    barObject->SetActive(false);
    RunFrame();
    log->AppendAndScroll(String::New("1\n2\n3").Get());
    EXPECT_FALSE(barObject->get_activeSelf()) << "the text still fits";
    log->AppendAndScroll(String::New("4\n5\n6\n7\n8\n9\n10").Get());
    EXPECT_TRUE(barObject->get_activeSelf());
    EXPECT_NEAR(bar->get_handleSize(), 0.4f, 1e-6f);
    // The bar drives the list.
    RunFrame();
    bar->set_value(0.0f);
    EXPECT_EQ(Shown(), "1\n2\n3\n4");
    bar->set_value(1.0f);
    EXPECT_EQ(Shown(), "7\n8\n9\n10");

    label->height = 16 * 5;
    const int32_t before = log->lastHeight;
    RunFrame();
    EXPECT_EQ(log->lastHeight, 16 * 5);
    EXPECT_NE(before, log->lastHeight);
    EXPECT_NEAR(bar->get_handleSize(), 0.5f, 1e-6f) << "rebuilt for five lines";
    EXPECT_EQ(Shown(), "6\n7\n8\n9\n10");
}
} // namespace pexatextlogtest

namespace pexatextlogtest
{
// A refill shows what a clear and one append per text show: the same lines (a long one broken), the same window,
// the bar revealed; beyond the history it keeps what the appends keep; with the bar hidden or already shown.
TEST_F(PexaTextLogTest, ARefillShowsWhatAClearAndOneAppendPerTextShow)
{
    using TextList = System::Collections::Generic::List<String>;
    const std::vector<std::string> texts = {"first", std::string(35, 'w'), "a\nb", "last"};
    const std::pair<int32_t, int32_t> limits[] = {{50, 4}, {3, 3}};
    for (bool barShownBefore : {false, true})
    for (auto [limit, kept] : limits)
    {
        std::string expected[2];
        bool barShown[2] = {};
        for (int way = 0; way < 2; ++way)
        {
            Ref<PexaScrollingTextLog> log = NewLog<PexaScrollingTextLog>(3);
            log->historyLimit = limit;
            Ref<GameObject> barObject = managed::New<GameObject>(String::New("Bar"));
            Ref<PexaScrollBar> bar = barObject->AddComponent<PexaScrollBar>();
            bar->fillWidget = barObject->AddComponent<PexaWidget>();
            log->scrollBar = bar;
            barObject->SetActive(barShownBefore);
            RunFrame();
            log->AppendAndScroll(String::New("old").Get());
            Ref<TextList> list = managed::New<TextList>();
            for (const std::string& text : texts)
                list->Add(String::New(text.c_str()));
            if (way == 0)
            {
                log->Clear();
                for (Ref<String> text : *list)
                    log->AppendAndScroll(text.Get());
            }
            else
            {
                log->RefillAndScroll(list.Get());
            }
            log->set_scrollValue(1.0f);
            EXPECT_EQ(log->paragraphs->size, kept);
            expected[way] = Shown() + "|" + std::to_string(log->totalLines);
            barShown[way] = barObject->get_activeSelf();
        }
        EXPECT_EQ(expected[1], expected[0]) << "history of " << limit << ", bar shown before: " << barShownBefore;
        EXPECT_EQ(barShown[1], barShown[0]) << "history of " << limit << ", bar shown before: " << barShownBefore;
        EXPECT_TRUE(barShown[1]);
    }
}
} // namespace pexatextlogtest
