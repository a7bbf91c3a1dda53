#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/front_end.h"
#include "core/shown_screen.h"
#include "frontend_support/pixels/rgba_image.h"
#include "frontend_support/pixels/screen_fonts.h"
#include "frontend_support/pixels/screen_image.h"
#include "frontends/web/page_calls.h"

namespace wex {

// The game in a browser page, drawn on a canvas pixel for pixel as the window draws it.
//
// A wait suspends the program (Asyncify) until a key event, a change of the canvas or the
// deadline's timer: nothing runs while the game waits. The canvas is repainted when the
// screen changed or the canvas did. The record files live in the browser's storage: each one
// goes there whole once the game has written it. They come into the game's directory before
// its first wait or file action: the intro's first frame does not wait for the storage.
class WebFrontEnd : public FrontEnd {
  public:
    // Hands the page the code page's table, for the grid's text.
    WebFrontEnd(ScreenFonts fonts, std::string storageDirectory);
    // The page keeps its own copy of the last grid.
    ~WebFrontEnd() override;
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    void show(const Screen& screen) override;
    std::optional<KeyPress> pollKey() override;
    std::optional<KeyPress> waitKey(std::optional<MonoTime> deadline) override;
    MonoTime now() override;
    WallClock wallClock() override;
    bool redirected() const override { return false; }
    void keepFile(std::string_view name) override;
    void fileAction(FileAction action, std::string_view name,
                    const std::function<void()>& act) override;

  private:
    // The stored files, the first time the game may need them.
    void loadStorage();
    // The key an event stands for; a change of the canvas repaints and gives none.
    std::optional<KeyPress> handle(PageEvent event);
    void paint();
    // A line input shows its cursor; a pause without a deadline waits for a key alone.
    PageWaitKind waitKind(std::optional<MonoTime> deadline) const;

    std::string storageToLoad_;  // empty once loaded
    ScreenFonts fonts_;
    ScreenRenderer renderer_{fonts_};
    RgbaImage image_;
    std::string grid_;  // the cells' bytes, for the page's copy
    // The console's screen, which stays put while the console waits.
    ShownScreen shown_;
    PixelSize paintedDrawable_;
};

}  // namespace wex
