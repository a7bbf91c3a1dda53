// The video drivers the window may open on: the player's choice, or only the displays the
// environment names, never a driver that draws nowhere.
#include "frontends/window/video_drivers.h"

#include <gtest/gtest.h>

namespace wex {
namespace {

struct DriverCase {
    const char* askedFor;
    const char* xDisplay;
    const char* waylandDisplay;
    std::optional<std::string> drivers;
};

TEST(VideoDrivers, OnlyANamedDisplayOrTheChosenDriverIsTried) {
    const DriverCase cases[] = {
        {nullptr, nullptr, nullptr, std::nullopt},
        {"", "", "", std::nullopt},
        {nullptr, ":0", nullptr, "x11"},
        {nullptr, nullptr, "wayland-0", "wayland"},
        {nullptr, ":1", "wayland-0", "x11,wayland"},
        {"", "", "wayland-1", "wayland"},
        // The player may ask for any driver, even one that draws nowhere.
        {"offscreen", nullptr, nullptr, "offscreen"},
        {"wayland", ":0", nullptr, "wayland"},
        {"KMSDRM", nullptr, nullptr, "KMSDRM"},
    };
    for (const DriverCase& c : cases) {
        EXPECT_EQ(videoDriversFor(c.askedFor, c.xDisplay, c.waylandDisplay), c.drivers)
            << (c.askedFor ? c.askedFor : "(unset)") << " / "
            << (c.xDisplay ? c.xDisplay : "(unset)") << " / "
            << (c.waylandDisplay ? c.waylandDisplay : "(unset)");
    }
}

}  // namespace
}  // namespace wex
