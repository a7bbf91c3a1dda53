#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>

#include "core/directory_path.h"
#include "core/front_end.h"
#include "core/shown_screen.h"
#include "frontend_support/pixels/rgba_image.h"
#include "frontend_support/pixels/screen_fonts.h"
#include "frontend_support/pixels/screen_image.h"
#include "frontend_support/posix/program_signals.h"
#include "frontend_support/posix/termination_watch.h"
#include "frontends/window/sdl_session.h"
#include "frontends/window/sdl_window.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace wex {

// The game in a window of its own, drawn pixel for pixel as the old screens showed it.
// Throws WindowUnavailable when no window can be opened.
//
// Every wait blocks in SDL's event wait until an event or the deadline, so a waiting game
// costs no processor time. The window is repainted only when the screen changed, or when it
// was exposed or resized. Closing the window ends the program with status 0. The termination
// signals are held in every thread but a watch of their own, which wakes the wait: there the
// program ends with 128 plus the signal, so no save is cut short. F10 switches between fit
// and whole scales and names the choice in the title for a few seconds, F11 or Alt+Enter
// toggles full screen, F12 writes a screenshot into the current directory and names it in
// the title for a few seconds; pressed before the first screen, it waits for that screen.
class WindowFrontEnd : public FrontEnd {
  public:
    WindowFrontEnd(ScreenFonts fonts, WindowScaling scaling);
    void setIcon(const RgbaImage& icon) { window_.setIcon(icon); }

    void show(const Screen& screen) override;
    std::optional<KeyPress> pollKey() override;
    std::optional<KeyPress> waitKey(std::optional<MonoTime> deadline) override;
    MonoTime now() override;
    WallClock wallClock() override;
    bool redirected() const override { return false; }

  private:
    void handle(const SDL_Event& event);
    void handleKeyDown(const SDL_KeyboardEvent& key);
    void handleWindowEvent(std::uint8_t what);
    void toggleScaling();
    void showInTitle(const std::string& what);
    bool pixelsStale() const;
    bool needsPaint() const;
    void repaint();
    void takeScreenshot();
    void endOnSignal() const;
    void plainTitle();
    std::optional<KeyPress> takeKey();

    ScreenFonts fonts_;
    ProgramSignals signals_;  // before SDL starts a thread, so that every thread holds them
    SdlSession session_;
    SdlWindow window_;
    TerminationWatch watch_;
    std::deque<KeyPress> keys_;
    ScreenRenderer renderer_{fonts_};
    RgbaImage image_;
    // The console's screen, which stays put while the console waits; kept to redraw it and
    // to take a screenshot of it.
    ShownScreen shown_;
    bool damaged_ = false;
    // F12 came before the game showed its first screen, which the shot then shows.
    bool shotOwed_ = false;
    // When the title stops naming the last screenshot or scaling.
    std::optional<MonoTime> titleBack_;
    // Shots go beside the game's files.
    DirectoryPath shotsDirectory_ = DirectoryPath::ofCurrent();
};

}  // namespace wex
