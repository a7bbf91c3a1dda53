/*
 * Checks that a ShownScreen asks for a paint when its screen changes or another takes its place,
 * and stops asking once markPainted is called.
 */
#include "core/shown_screen.h"

#include <gtest/gtest.h>

namespace wex {
namespace {

TEST(ShownScreen, OnlyAChangeOrAnotherScreenAsksForAPaintAgain) {
    Screen screen;
    ShownScreen shown;
    EXPECT_EQ(shown.get(), nullptr);
    EXPECT_TRUE(shown.stale()) << "nothing was painted yet";

    shown.take(screen);
    EXPECT_EQ(shown.get(), &screen);
    EXPECT_TRUE(shown.stale());
    shown.markPainted();
    shown.take(screen);
    EXPECT_FALSE(shown.stale()) << "the same screen at the same revision";

    screen.putText("A");
    EXPECT_TRUE(shown.stale()) << "a printed character";
    shown.markPainted();
    EXPECT_FALSE(shown.stale());

    // Both screens have had one putText, so their revisions are equal and only the change of
    // screen can make this one stale.
    Screen other;
    other.putText("A");
    ASSERT_EQ(other.revision(), screen.revision());
    shown.take(other);
    EXPECT_TRUE(shown.stale()) << "another screen at the same revision";
}

TEST(ShownScreen, WhatCoversTheScreenLeavesItToBePaintedUnchanged) {
    Screen screen;
    ShownScreen shown;
    shown.take(screen);
    shown.markPainted();
    // Nothing is printed here, so the request must come from markUnpainted alone.
    shown.markUnpainted();
    EXPECT_TRUE(shown.stale());
    shown.markPainted();
    EXPECT_FALSE(shown.stale());
}

}  // namespace
}  // namespace wex
