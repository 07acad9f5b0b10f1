// The notification intake: push payloads parsed into records (hostile kinds leave the defaults), local
// notifications copied, the token and the registration error kept, and the calendar numbering.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Platform/NotificationIntake.h"

namespace
{
using host::PropertyValue;

PropertyValue Dict(std::vector<PropertyValue::Entry> entries) { return PropertyValue::Dictionary(std::move(entries)); }
PropertyValue Text(const char* text) { return PropertyValue::Text(text); }

TEST(NotificationIntake, PayloadTable)
{
    struct Case
    {
        const char* name;
        PropertyValue payload;
        std::string body;
        bool showView;
        int32_t badge;
        std::string sound;
        bool hasUserInfo;
    };
    const PropertyValue wrongKinds =
        Dict({{"aps", Dict({{"alert", PropertyValue::Array({Text("x")})},
                            {"badge", PropertyValue::Data({1, 2})},
                            {"sound", PropertyValue::Number(3)}})}});
    const Case cases[] = {
        {"string alert", Dict({{"aps", Dict({{"alert", Text("Hello")}, {"badge", PropertyValue::Number(3)}, {"sound", Text("ping.caf")}})}}),
         "Hello", true, 3, "ping.caf", false},
        {"alert dictionary without show-view", Dict({{"aps", Dict({{"alert", Dict({{"body", Text("Body")}})}})}}), "Body",
         true, 0, "", false},
        {"show-view off", Dict({{"aps", Dict({{"alert", Dict({{"body", Text("B")}, {"show-view", PropertyValue::Bool(false)}})}})}}),
         "B", false, 0, "", false},
        {"no aps", Dict({{"id", PropertyValue::Number(7)}, {"kind", Text("gift")}}), "", true, 0, "", true},
        {"only aps", Dict({{"aps", Dict({{"badge", Text("12")}})}}), "", true, 12, "", false},
        {"wrong kinds", wrongKinds, "", true, 0, "", false},
        {"aps not a dictionary", Dict({{"aps", Text("x")}}), "", true, 0, "", false},
        {"body and show-view of other kinds",
         Dict({{"aps", Dict({{"alert", Dict({{"body", PropertyValue::Number(1)}, {"show-view", PropertyValue::Array()}})},
                             {"badge", PropertyValue::Number(std::numeric_limits<double>::quiet_NaN())}})}}),
         "", true, 0, "", false},
        {"huge badge", Dict({{"aps", Dict({{"badge", PropertyValue::Number(1e30)}})}}), "", true, INT32_MAX, "", false},
        {"not a dictionary at all", Text("oops"), "", true, 0, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RemoteNotificationRecord record = ParseRemoteNotification(c.payload);
        EXPECT_EQ(record.alertBody, c.body);
        EXPECT_EQ(record.showView, c.showView);
        EXPECT_EQ(record.badge, c.badge);
        EXPECT_EQ(record.sound, c.sound);
        EXPECT_EQ(record.userInfo.has_value(), c.hasUserInfo);
    }
    const RemoteNotificationRecord noAps = ParseRemoteNotification(cases[3].payload);
    ASSERT_TRUE(noAps.userInfo);
    EXPECT_EQ(*noAps.userInfo, cases[3].payload);
}

TEST(NotificationIntake, KeepsWhatItIsGivenInArrivalOrder)
{
    ClearReceivedNotifications();
    host::LocalNotification first;
    first.alertBody = "one";
    AddLocalNotification(first);
    first.alertBody = "changed after"; // the intake keeps its own copy
    host::LocalNotification second;
    second.alertBody = "two";
    AddLocalNotification(second);
    ASSERT_EQ(GetReceivedLocalNotifications().size(), 2u);
    EXPECT_EQ(GetReceivedLocalNotifications()[0]->alertBody, "one");
    EXPECT_EQ(GetReceivedLocalNotifications()[1]->alertBody, "two");

    AddRemoteNotification(Dict({{"aps", Dict({{"alert", Text("a")}})}}));
    AddRemoteNotification(Dict({{"aps", Dict({{"alert", Text("b")}})}}));
    ASSERT_EQ(GetReceivedRemoteNotifications().size(), 2u);
    EXPECT_EQ(GetReceivedRemoteNotifications()[1]->alertBody, "b");

    EXPECT_EQ(GetRemoteNotificationDeviceToken(), nullptr);
    SetRemoteNotificationDeviceToken({1, 2, 3});
    SetRemoteNotificationDeviceToken({9});
    ASSERT_NE(GetRemoteNotificationDeviceToken(), nullptr);
    EXPECT_EQ(*GetRemoteNotificationDeviceToken(), std::vector<uint8_t>{9});

    EXPECT_EQ(GetRemoteNotificationError(), "");
    host::HostError error;
    error.localizedDescription = "no network";
    SetRemoteNotificationError(error);
    EXPECT_EQ(GetRemoteNotificationError(), "no network");
    SetRemoteNotificationError(host::HostError{});
    EXPECT_EQ(GetRemoteNotificationError(), "unknown error");
    ClearReceivedNotifications();
}

TEST(NotificationIntake, CalendarsBothWays)
{
    InitializeCalendarTables();
    const char* const identifiers[] = {"gregorian", "buddhist", "chinese", "hebrew", "islamic", "islamic-civil",
                                       "japanese",  "roc",      "persian", "indian", "iso8601"};
    ASSERT_EQ(GetCalendarNumbers().size(), 11u);
    for (int32_t n = 0; n <= 10; n++)
    {
        EXPECT_EQ(GetCalendarNumbers()[static_cast<size_t>(n)], n);
        EXPECT_EQ(CalendarIdentifierOfNumber(n), identifiers[n]);
        EXPECT_EQ(CalendarNumberOfIdentifier(identifiers[n]), n);
    }
    EXPECT_EQ(CalendarIdentifierOfNumber(11), "");
    EXPECT_EQ(CalendarNumberOfIdentifier("coptic"), -1);
}
} // namespace
