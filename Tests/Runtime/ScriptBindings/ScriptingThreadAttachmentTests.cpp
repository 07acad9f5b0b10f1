#include <atomic>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

#include "Runtime/ScriptBindings/ScriptingThreadAttachment.h"

namespace
{
std::atomic<int> g_RuntimeAttaches{0};
std::atomic<int> g_RuntimeDetaches{0};
std::atomic<ScriptingThreadPtr> g_LastDetached{nullptr};

ScriptingThreadPtr CountingAttach(ScriptingDomainPtr)
{
    const int n = ++g_RuntimeAttaches;
    return reinterpret_cast<ScriptingThreadPtr>(static_cast<uintptr_t>(0x1000 + n * 16));
}
void CountingDetach(ScriptingThreadPtr thread)
{
    ++g_RuntimeDetaches;
    g_LastDetached = thread;
}

// A thread that runs the calls handed to it one at a time, so a test can interleave several threads.
class Worker
{
public:
    Worker() : m_Thread([this] { Loop(); }) {}
    ~Worker()
    {
        Run([this] { return m_Quit = true; });
        m_Thread.join();
    }
    template <class F>
    auto Run(F f) -> decltype(f())
    {
        decltype(f()) result{};
        std::unique_lock<std::mutex> lock(m_Lock);
        m_Job = [&] {
            result = f();
            return 0;
        };
        m_Changed.notify_all();
        m_Changed.wait(lock, [&] { return !m_Job; });
        return result;
    }

private:
    void Loop()
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        while (!m_Quit)
        {
            m_Changed.wait(lock, [&] { return bool(m_Job); });
            m_Job();
            m_Job = nullptr;
            m_Changed.notify_all();
        }
    }
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::function<int()> m_Job;
    bool m_Quit = false;
    std::thread m_Thread;
};

class ThreadAttachmentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_RuntimeAttaches = 0;
        g_RuntimeDetaches = 0;
        g_LastDetached = nullptr;
    }
    ScriptingThreadAttachments table{&CountingAttach, &CountingDetach};
};
} // namespace

TEST_F(ThreadAttachmentTest, NestedAttachmentsOfOneThreadTalkToTheRuntimeOnce)
{
    void* first = table.Attach(nullptr);
    void* second = table.Attach(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(table.GetCount(table.FindCurrentSlot()), 2);
    EXPECT_TRUE(table.Detach());
    EXPECT_EQ(g_RuntimeDetaches.load(), 0);
    EXPECT_TRUE(table.Detach());
    EXPECT_EQ(g_RuntimeAttaches.load(), 1);
    EXPECT_EQ(g_RuntimeDetaches.load(), 1);
    // The runtime gets back the record its attach gave.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(g_LastDetached.load()), 0x1010u);
    EXPECT_EQ(table.FindCurrentSlot(), -1);
}

TEST_F(ThreadAttachmentTest, DetachWithoutAttachAnswersFalse)
{
    EXPECT_FALSE(table.Detach());
    EXPECT_EQ(g_RuntimeDetaches.load(), 0);
}

TEST_F(ThreadAttachmentTest, AFifthThreadGetsNullUntilASlotIsFreedCompletely)
{
    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < 5; ++i)
        workers.push_back(std::make_unique<Worker>());
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(workers[i]->Run([&] { return table.Attach(nullptr); }), nullptr);
    EXPECT_EQ(workers[4]->Run([&] { return table.Attach(nullptr); }), nullptr);
    EXPECT_FALSE(workers[4]->Run([&] { return table.Detach(); }));
    EXPECT_EQ(g_RuntimeAttaches.load(), 4);

    // Slot 2's thread holds two attachments: one detach does not free it.
    workers[2]->Run([&] { return table.Attach(nullptr); });
    EXPECT_TRUE(workers[2]->Run([&] { return table.Detach(); }));
    EXPECT_EQ(workers[4]->Run([&] { return table.Attach(nullptr); }), nullptr);
    EXPECT_TRUE(workers[2]->Run([&] { return table.Detach(); }));
    ASSERT_NE(workers[4]->Run([&] { return table.Attach(nullptr); }), nullptr);
    EXPECT_EQ(workers[4]->Run([&] { return table.FindCurrentSlot(); }), 2);
    for (int i : {0, 1, 3, 4})
        EXPECT_TRUE(workers[i]->Run([&] { return table.Detach(); }));
    EXPECT_EQ(g_RuntimeAttaches.load(), 5);
    EXPECT_EQ(g_RuntimeDetaches.load(), 5);
}

TEST_F(ThreadAttachmentTest, AThreadKeepsItsSlotWhenAnEarlierSlotFrees)
{
    Worker a, b;
    a.Run([&] { return table.Attach(nullptr); });
    b.Run([&] { return table.Attach(nullptr); });
    EXPECT_EQ(a.Run([&] { return table.FindCurrentSlot(); }), 0);
    EXPECT_EQ(b.Run([&] { return table.FindCurrentSlot(); }), 1);
    EXPECT_TRUE(a.Run([&] { return table.Detach(); }));
    b.Run([&] { return table.Attach(nullptr); });
    EXPECT_EQ(b.Run([&] { return table.FindCurrentSlot(); }), 1);
    EXPECT_EQ(table.GetCount(1), 2);
    EXPECT_EQ(table.GetCount(0), 0);
    EXPECT_EQ(g_RuntimeAttaches.load(), 2);
    b.Run([&] { return table.Detach(); });
    b.Run([&] { return table.Detach(); });
}

TEST_F(ThreadAttachmentTest, ManyThreadsAttachAndDetachWithoutLosingCounts)
{
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
            {
                if (table.Attach(nullptr) == nullptr)
                {
                    ++refused;
                    EXPECT_FALSE(table.Detach());
                    continue;
                }
                table.Attach(nullptr);
                EXPECT_TRUE(table.Detach());
                EXPECT_TRUE(table.Detach());
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(g_RuntimeAttaches.load(), g_RuntimeDetaches.load());
    for (int slot = 0; slot < ScriptingThreadAttachments::kSlotCount; ++slot)
        EXPECT_EQ(table.GetCount(slot), 0);
}
