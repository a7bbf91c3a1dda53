/*
 * Runs the game's screen and keyboard on a browser page. A shown screen is kept and painted: the
 * image is rendered again only when the screen changed, and goes to the page when the screen or
 * the canvas size did. Events, polled or waited for, all pass through one handler that repaints on
 * a resize and translates the rest into keys. The stored files are loaded once, ahead of the first
 * key wait, file action or file to keep; polling for a key does not load them.
 */
#include "frontends/web/web_front_end.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <utility>

#include "core/cp437.h"
#include "core/error_line.h"
#include "core/file_errors.h"
#include "core/record_file.h"
#include "core/screen.h"
#include "frontend_support/pixels/viewport.h"

namespace wex {

namespace {

// A character that code page 437 lacks still counts as a key press, but as one without a
// character. An empty result means that no key was pressed, and the callers go on looking.
std::optional<KeyPress> keyOf(PageEvent event) {
    switch (event.kind) {
        case PageEventKind::Character: {
            const auto byte = unicodeToCp437(event.character);
            return byte ? KeyPress::character(*byte) : KeyPress::other();
        }
        case PageEventKind::Enter:
            return KeyPress::enter();
        case PageEventKind::Backspace:
            return KeyPress::backspace();
        case PageEventKind::Escape:
            return KeyPress::escape();
        case PageEventKind::Break:
            return KeyPress::ctrlBreak();
        case PageEventKind::Other:
            return KeyPress::other();
        case PageEventKind::None:
        case PageEventKind::Resize:
            break;
    }
    return std::nullopt;
}

// The cells' bytes row after row, written over the last ones; the page reads them through
// the code page's table.
void takeGridBytes(const Screen& screen, std::string& bytes) {
    bytes.resize(screen.cells().size());
    std::transform(screen.cells().begin(), screen.cells().end(), bytes.begin(),
                   [](const Cell& cell) { return static_cast<char>(cell.byte); });
}

}  // namespace

// The renderer is built from fonts_, so fonts_ must stay declared before it in the class.
WebFrontEnd::WebFrontEnd(ScreenFonts fonts, std::string storageDirectory)
    : storageToLoad_(std::move(storageDirectory)), fonts_(std::move(fonts)) {
    std::array<std::uint32_t, 256> characters{};
    for (std::size_t byte = 0; byte < characters.size(); ++byte) {
        characters[byte] = cp437ToUnicode(static_cast<std::uint8_t>(byte));
    }
    pageSetCodePage(characters);
}

WebFrontEnd::~WebFrontEnd() {
    // The page still views grid_ in place; this runs before the members are destroyed, while those
    // bytes exist.
    pageKeepGrid();
}

// The screen first, then its words for the screen reader: a key's echo waits for nothing.
void WebFrontEnd::show(const Screen& screen) {
    shown_.take(screen);
    paint();
    if (!screen.output().empty()) pageSay(cp437ToUtf8(screen.output()));
}

void WebFrontEnd::paint() {
    const Screen* screen = shown_.get();
    if (!screen) return;
    const bool stale = shown_.stale();
    const PixelSize drawable = pageDrawableSize();
    if (!stale && drawable == paintedDrawable_) return;
    // A key typed changes a cell or two: only they go to the page.
    PixelArea changed;
    if (stale) {
        changed = renderer_.render(*screen, image_);
        shown_.markPainted();
        // Filling grid_ can move its buffer when the number of cells changes, so the page is given
        // the address again after each fill.
        takeGridBytes(*screen, grid_);
        pageShowGrid(grid_, screen->columns());
    }
    // A new canvas size changes where the picture lies, so the whole image goes out, even if
    // rendering touched one cell or was skipped and left the area empty.
    if (drawable != paintedDrawable_) changed = {0, 0, image_.width(), image_.height()};
    pagePaint(image_, changed, fitScreen(screen->mode(), drawable), drawable);
    paintedDrawable_ = drawable;
}

std::optional<KeyPress> WebFrontEnd::handle(PageEvent event) {
    if (event.kind == PageEventKind::Resize) paint();
    return keyOf(event);
}

std::optional<KeyPress> WebFrontEnd::pollKey() {
    // An event without a key, such as a resize, does not end the search; only an empty queue does.
    // Events behind the returned key stay queued for the next call.
    for (PageEvent event = nextPageEvent(); event.kind != PageEventKind::None;
         event = nextPageEvent()) {
        if (auto key = handle(event)) return key;
    }
    return std::nullopt;
}

PageWaitKind WebFrontEnd::waitKind(std::optional<MonoTime> deadline) const {
    if (deadline) return PageWaitKind::Timed;
    const Screen* screen = shown_.get();
    return screen && screen->cursorVisible() ? PageWaitKind::Input : PageWaitKind::Key;
}

std::optional<KeyPress> WebFrontEnd::waitKey(std::optional<MonoTime> deadline) {
    loadStorage();
    for (;;) {
        // Polling comes before the deadline check, so a key already queued is returned even when
        // the deadline has passed. A wait that ends without a key goes round again, and the time
        // left is worked out afresh.
        if (auto key = pollKey()) return key;
        if (deadline && now() >= *deadline) return std::nullopt;
        const int wait = deadline ? millisecondsUntil(*deadline, now()) : -1;
        if (auto key = handle(waitPageEvent(wait, waitKind(deadline)))) return key;
    }
}

MonoTime WebFrontEnd::now() {
    return std::chrono::duration_cast<MonoTime>(
        std::chrono::duration<double, std::milli>(pageMilliseconds()));
}

WallClock WebFrontEnd::wallClock() {
    const PageTime time = pageTimeOfDay();
    // The clock counts hundredths: 259 milliseconds become 25, and 999 become 99.
    return {time.hours, time.minutes, time.seconds, time.milliseconds / 10};
}

void WebFrontEnd::loadStorage() {
    if (storageToLoad_.empty()) return;
    // The member is emptied before the call, so the load is tried only once, even if it fails. The
    // local string keeps the name alive while the program is suspended.
    const std::string directory = std::exchange(storageToLoad_, {});
    if (pageLoadStorage(directory.c_str()) != 0) {
        // Without lasting storage the game still plays; its files last until the page closes.
        writeErrorLine("wexhollow: this browser keeps no files: saves last while the page is open");
    }
}

void WebFrontEnd::fileAction(FileAction /*action*/, std::string_view /*name*/,
                             const std::function<void()>& act) {
    // Loading comes first so that the action finds the stored files in the directory; it runs even
    // when loading failed.
    loadStorage();
    act();
}

void WebFrontEnd::keepFile(std::string_view name) {
    loadStorage();
    // Zero means the page kept the file; a full storage arrives as ENOSPC and other failures as
    // EIO.
    if (const int error = pageKeepFile(hostFileName(name))) throwFileError(error);
}

}  // namespace wex
