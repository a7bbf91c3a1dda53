#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/front_end.h"
#include "core/shown_screen.h"
#include "frontends/pixels/rgba_image.h"
#include "frontends/pixels/screen_fonts.h"
#include "frontends/pixels/screen_image.h"
#include "frontends/web/page_calls.h"

namespace wex {

// The game in a browser page, drawn on a canvas pixel for pixel as the window draws it.
//
// A wait suspends the program (Asyncify) until a key event, a change of the canvas or the
// deadline's timer: nothing runs while the game waits. The canvas is repainted when the
// screen changed or the canvas did. The record files live in the browser's storage: each one
// goes there whole once the game has written it.
class WebFrontEnd : public FrontEnd {
  public:
    // Hands the page the code page's table, for the grid's text.
    explicit WebFrontEnd(ScreenFonts fonts);

    void show(const Screen& screen) override;
    std::optional<KeyPress> pollKey() override;
    std::optional<KeyPress> waitKey(std::optional<MonoTime> deadline) override;
    MonoTime now() override;
    WallClock wallClock() override;
    bool redirected() const override { return false; }
    void keepFile(std::string_view name) override;

  private:
    // The key an event stands for; a change of the canvas repaints and gives none.
    std::optional<KeyPress> handle(PageEvent event);
    void paint();
    // A line input shows its cursor; a pause without a deadline waits for a key alone.
    PageWaitKind waitKind(std::optional<MonoTime> deadline) const;

    ScreenFonts fonts_;
    ScreenRenderer renderer_{fonts_};
    RgbaImage image_;
    std::string grid_;  // the cells' bytes, for the page's copy
    // The console's screen, which stays put while the console waits.
    ShownScreen shown_;
    PixelSize paintedDrawable_;
};

}  // namespace wex
