#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frontend_support/pixels/rgba_image.h"
#include "frontend_support/pixels/screen_image.h"
#include "frontend_support/pixels/viewport.h"
#include "frontends/web/page_codes.h"  // made by the build from site/page_codes.js

namespace wex {

// The calls from the game into its page (site/page.js's page object). An event is one number:
// its kind (PageEventKind) in the upper byte, a character's code point below it.

struct PageEvent {
    PageEventKind kind = PageEventKind::None;
    char32_t character = 0;
};

// An event already waiting, without waiting.
PageEvent nextPageEvent();
// Suspends the game (the page runs on) until an event or the time runs out; a negative
// time waits for an event only. The kind of wait is for the page's screen-reader region.
PageEvent waitPageEvent(int milliseconds, PageWaitKind kind);

// The canvas's size in device pixels.
PixelSize pageDrawableSize();
// Puts the image on the canvas in the viewport, black around it; only its changed area is
// copied to the page.
void pagePaint(const RgbaImage& image, PixelArea changed, const Viewport& viewport,
               PixelSize drawable);
// The printed text, for the page's screen-reader region.
void pageSay(const std::string& utf8);
// The grid's bytes, row after row, and the character each byte shows, for the page's test
// hook: the page reads the bytes where they are, and turns them into text, only when asked;
// pageKeepGrid has it copy them, before they go.
void pageShowGrid(const std::string& bytes, int columns);
void pageKeepGrid();
void pageSetCodePage(const std::array<std::uint32_t, 256>& characters);

// Milliseconds since the page started, and the local time of day.
double pageMilliseconds();
struct PageTime {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
};
PageTime pageTimeOfDay();

// Puts the file of this name in the game's directory, as it is now, into the browser's
// lasting storage; at start, copies the stored files into the directory. The error numbers
// tell why either failed (the storage refused or did not answer in time): 0 when it did not.
int pageKeepFile(const std::string& name);
int pageLoadStorage(const char* directory);
// The program ended with this status, in this way, with its text (the save's name, a report's
// message): the page says so in words and offers to play again.
void pageEnded(int status, PageEnding ending, const std::string& text);

}  // namespace wex
