/*
 * Joins the drivers of the displays that are set into one comma-separated list, X before Wayland:
 * both give "x11,wayland", Wayland alone gives "wayland" with no leading comma.
 */
#include "frontends/window/video_drivers.h"

namespace wex {

namespace {

bool named(const char* text) {
    return text && *text;
}

}  // namespace

std::optional<std::string> videoDriversFor(const char* askedFor, const char* xDisplay,
                                           const char* waylandDisplay) {
    if (named(askedFor)) return askedFor;
    std::string drivers;
    if (named(xDisplay)) drivers = "x11";
    if (named(waylandDisplay)) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) return std::nullopt;
    return drivers;
}

}  // namespace wex
