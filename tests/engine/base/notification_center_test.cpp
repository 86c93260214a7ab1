/*
 * Checks that posting calls the observers of a name at once, and that removal works by owner, by
 * owner and name, and from inside a running post.
 */
#include "engine/base/notification_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::NotificationCenter;

TEST(NotificationCenter, ObserversRunInsideThePostInRegistrationOrderUntilRemoved) {
    auto& center = *NotificationCenter::getInstance();
    std::vector<std::string> calls;
    int ownerA = 0;
    int ownerB = 0;
    center.addObserver(&ownerA, "ChangeLanguage", [&](engine::Ref*) {
        calls.push_back("a");
        // Runs while the post is under way: "b" is registered for the same name and would be next,
        // but must no longer be called.
        center.removeAllObservers(&ownerB);
    });
    center.addObserver(&ownerB, "ChangeLanguage", [&](engine::Ref*) { calls.push_back("b"); });
    center.addObserver(&ownerB, "CoverStateChange",
                       [&](engine::Ref*) { calls.push_back("cover"); });

    center.postNotification("ChangeLanguage");
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    center.postNotification("CoverStateChange");
    EXPECT_EQ(calls, std::vector<std::string>{"a"});

    center.removeObserver(&ownerA, "ChangeLanguage");
    center.postNotification("ChangeLanguage");
    EXPECT_EQ(calls.size(), 1U);
    // The center is shared by the process and the callbacks refer to locals, so none may stay
    // behind.
    EXPECT_EQ(center.observerCount(), 0U);
}

}  // namespace
