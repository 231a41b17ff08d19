// Broadcasting to advised sinks: who is called, in which order, and what sinks may do meanwhile.
#include "toolkit/common/system/XTPNotificationConnection.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Logs "name:event:p1:p2:p3" and then does what the test asks.
class CTestSink : public CXTPNotificationSink
{
public:
    // The log is held by reference and shared by the sinks of a test, so it must outlive them; its
    // order is the order of the calls across those sinks. With the default empty action a sink
    // only logs.
    CTestSink(std::vector<std::string>& log, std::string name, std::function<void()> action = {})
        : m_log(log), m_name(std::move(name)), m_action(std::move(action))
    {
    }
    void OnEvent(XTP_NOTIFY_CODE event, WPARAM wParam, LPARAM lParam, DWORD dwFlags) override
    {
        // Logged before the action runs, so a sink that throws still leaves its entry, and one
        // that broadcasts again has its own entry ahead of the nested ones.
        m_log.push_back(m_name + ":" + std::to_string(event) + ":" + std::to_string(wParam) + ":" +
                        std::to_string(lParam) + ":" + std::to_string(dwFlags));
        if (m_action)
            m_action();
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;

public:
    std::function<void()> m_action;
};

using Log = std::vector<std::string>;

TEST(NotificationConnection, SinksOfTheEventAreCalledInAdviseOrderWithItsParameters)
{
    Log log;
    CTestSink a(log, "a"), b(log, "b"), other(log, "other");
    CXTPNotificationConnection connection;
    connection.Advise(5, &a);
    connection.Advise(6, &other);
    connection.Advise(5, &b);
    EXPECT_TRUE(connection.NotifySendEvent(5, 1, 2, 3));
    EXPECT_EQ(log, (Log{"a:5:1:2:3", "b:5:1:2:3"}));

    log.clear();
    EXPECT_FALSE(connection.NotifySendEvent(7, 0, 0, 0)) << "nobody listens";
    EXPECT_TRUE(log.empty());
}

TEST(NotificationConnection, CookiesFindTheirEntriesUntilUnadvised)
{
    Log log;
    CTestSink a(log, "a"), b(log, "b");
    CXTPNotificationConnection connection;
    // A null sink is refused with cookie 0, which therefore stands for no entry, as the lookup of
    // 0 below confirms.
    EXPECT_EQ(connection.Advise(1, nullptr), 0u);
    const XTP_CONNECTION_ID first = connection.Advise(1, &a), second = connection.Advise(2, &b);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    // NotifyFindAdvise gives the current position in the list, or -1. Positions move: second goes
    // from 1 to 0 once first is gone, so only the cookie may be kept across an Unadvise.
    EXPECT_EQ(connection.NotifyFindAdvise(first), 0);
    EXPECT_EQ(connection.NotifyFindAdvise(second), 1);
    EXPECT_EQ(connection.NotifyFindAdvise(0), -1);
    EXPECT_TRUE(connection.Unadvise(first));
    EXPECT_FALSE(connection.Unadvise(first));
    EXPECT_EQ(connection.NotifyFindAdvise(first), -1);
    EXPECT_EQ(connection.NotifyFindAdvise(second), 0);
    // A cookie is not handed out again.
    EXPECT_NE(connection.Advise(1, &a), first);
}

TEST(NotificationConnection, ASinkThatUnadvisesALaterSinkPreventsItsCall)
{
    Log log;
    CXTPNotificationConnection connection;
    // Captured by reference and filled in only after Advise, so b can be built before the cookies
    // exist and reads their values when it is called.
    XTP_CONNECTION_ID cookieC = 0, cookieA = 0;
    CTestSink a(log, "a"), c(log, "c");
    CTestSink b(log, "b",
                [&]
                {
                    connection.Unadvise(cookieC);
                    connection.Unadvise(cookieA); // already called
                });
    cookieA = connection.Advise(1, &a);
    connection.Advise(1, &b);
    cookieC = connection.Advise(1, &c);
    // Removing a changes the list while b is being called; still a and b are logged once, and c,
    // though advised when the broadcast began, is skipped.
    EXPECT_TRUE(connection.NotifySendEvent(1, 0, 0, 0));
    EXPECT_EQ(log, (Log{"a:1:0:0:0", "b:1:0:0:0"}));
}

TEST(NotificationConnection, ASinkThatThrowsDoesNotStopTheOthers)
{
    Log log;
    CTestSink a(log, "a", [] { throw std::runtime_error("sink failed"); });
    // MFC's memory exception is not a std::exception, so a handler for that type alone would let
    // it end the broadcast before c.
    CTestSink b(log, "b", [] { AfxThrowMemoryException(); });
    CTestSink c(log, "c");
    CXTPNotificationConnection connection;
    connection.Advise(1, &a);
    connection.Advise(1, &b);
    connection.Advise(1, &c);
    EXPECT_TRUE(connection.NotifySendEvent(1, 0, 0, 0));
    EXPECT_EQ(log, (Log{"a:1:0:0:0", "b:1:0:0:0", "c:1:0:0:0"}));
}

TEST(NotificationConnection, ASinkAdvisedDuringABroadcastWaitsForTheNextOne)
{
    Log log;
    CXTPNotificationConnection connection;
    CTestSink late(log, "late");
    CTestSink a(log, "a", [&] { connection.Advise(1, &late); });
    connection.Advise(1, &a);
    connection.NotifySendEvent(1, 0, 0, 0);
    EXPECT_EQ(log, (Log{"a:1:0:0:0"}));
    a.m_action = {};
    log.clear();
    connection.NotifySendEvent(1, 0, 0, 0);
    EXPECT_EQ(log, (Log{"a:1:0:0:0", "late:1:0:0:0"}));
}

TEST(NotificationConnection, ANestedBroadcastThatGrowsThePendingEntriesLeavesTheOuterOneIntact)
{
    Log log;
    CXTPNotificationConnection connection;
    // Many sinks of the inner event, so the pending entries are reallocated under the outer broadcast.
    std::vector<std::unique_ptr<CTestSink>> inner;
    // The connection takes raw pointers, so each sink has its own allocation and keeps its address
    // while the vector grows.
    for (int i = 0; i < 64; ++i)
    {
        inner.push_back(std::make_unique<CTestSink>(log, "inner" + std::to_string(i)));
        connection.Advise(2, inner.back().get());
    }
    // The inner broadcast runs to its end inside first's call, which puts its 64 entries at log[1]
    // to log[64], before second at log[65].
    CTestSink first(log, "first", [&] { EXPECT_TRUE(connection.NotifySendEvent(2, 9, 0, 0)); });
    CTestSink second(log, "second"), third(log, "third");
    connection.Advise(1, &first);
    connection.Advise(1, &second);
    connection.Advise(1, &third);

    EXPECT_TRUE(connection.NotifySendEvent(1, 0, 0, 0));
    ASSERT_EQ(log.size(), 3u + 64u);
    EXPECT_EQ(log[0], "first:1:0:0:0");
    EXPECT_EQ(log[1], "inner0:2:9:0:0");
    EXPECT_EQ(log[64], "inner63:2:9:0:0");
    EXPECT_EQ(log[65], "second:1:0:0:0");
    EXPECT_EQ(log[66], "third:1:0:0:0");

    // Both broadcasts gave their entries back.
    log.clear();
    first.m_action = {};
    connection.NotifySendEvent(1, 0, 0, 0);
    EXPECT_EQ(log, (Log{"first:1:0:0:0", "second:1:0:0:0", "third:1:0:0:0"}));
}

TEST(NotificationConnection, ASinkMayReleaseTheConnectionWhileItIsCalled)
{
    struct CCountedConnection : CXTPNotificationConnection
    {
        bool* m_pDeleted;
        explicit CCountedConnection(bool* pDeleted) : m_pDeleted(pDeleted) {}
        ~CCountedConnection() override { *m_pDeleted = true; }
    };
    bool bDeleted = false;
    // On the heap, because the last InternalRelease deletes the object. A new connection starts
    // with one reference, the owner's, which releaser gives up.
    auto* pConnection = new CCountedConnection(&bDeleted);
    Log log;
    CTestSink releaser(log, "releaser",
                       [&]
                       {
                           pConnection->InternalRelease(); // the owner's reference
                           EXPECT_FALSE(bDeleted) << "the broadcast holds its own";
                       });
    CTestSink after(log, "after");
    pConnection->Advise(1, &releaser);
    pConnection->Advise(1, &after);
    // The broadcast goes on after the release, so the second sink is still called. The connection
    // is deleted by the time this call returns, so pConnection must not be used after it.
    EXPECT_TRUE(pConnection->NotifySendEvent(1, 0, 0, 0));
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(log, (Log{"releaser:1:0:0:0", "after:1:0:0:0"}));
}

} // namespace
