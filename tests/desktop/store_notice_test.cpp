// The window's notice of the saved store: each new notice shows for a while, fades, and a dismissed
// one stays away until the next.
#include "app/desktop/view/store_notice.h"

#include <gtest/gtest.h>

namespace wg {
namespace {

TEST(StoreNoticeTimer, EachNewNoticeShowsForAWhile) {
    StoreNoticeTimer timer;
    SavedStore::Notice none;
    EXPECT_EQ(timer.visibility(none, 0.0), 0.0f) << "nothing to tell";

    SavedStore::Notice full{"Progress cannot be saved (database or disk is full).", 1};
    EXPECT_EQ(timer.visibility(full, 5.0), 0.0f) << "fades in from nothing";
    EXPECT_EQ(timer.visibility(full, 6.0), 1.0f);
    EXPECT_EQ(timer.text(), full.text);
    EXPECT_GT(timer.visibility(full, 5.0 + StoreNoticeTimer::kShownSeconds - 0.1), 0.0f);
    EXPECT_EQ(timer.visibility(full, 5.0 + StoreNoticeTimer::kShownSeconds), 0.0f);
    EXPECT_EQ(timer.visibility(full, 100.0), 0.0f) << "the same notice is not shown twice";

    SavedStore::Notice again{"Progress is saved again.", 2};
    timer.visibility(again, 200.0);
    EXPECT_EQ(timer.visibility(again, 201.0), 1.0f);
    EXPECT_EQ(timer.text(), again.text);
    timer.dismiss();
    EXPECT_EQ(timer.visibility(again, 202.0), 0.0f) << "a click hides it";
}

}  // namespace
}  // namespace wg
