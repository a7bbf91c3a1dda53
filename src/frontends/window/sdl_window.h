#pragma once

#include <memory>
#include <string>

#include "core/screen.h"
#include "frontend_support/pixels/rgba_image.h"
#include "frontend_support/pixels/screen_image.h"
#include "frontends/window/screen_scaling.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace wex {

// The window, its renderer and the streaming texture that holds the current mode's pixels,
// drawn on black as the scaling places them (placeScreen): straight with nearest-neighbour,
// or through a texture that holds them repeated a whole number of times, scaled from there.
class SdlWindow {
  public:
    // Throws WindowUnavailable.
    SdlWindow(const std::string& title, WindowScaling scaling);

    // Takes the image into the texture and shows it.
    void present(const RgbaImage& image, ScreenMode mode);
    // Shows the texture again, after the window was exposed or resized.
    void presentAgain();
    // Forgets the texture's pixels, which a lost render device takes with it.
    bool textureLost() const { return textureLost_; }
    void markTextureLost() { textureLost_ = true; }

    // Leaving full screen gives the window the size it had before.
    void toggleFullScreen();
    // Switches between fit and whole scales; the next presentAgain() shows it.
    WindowScaling toggleScaling();
    void setTitle(const std::string& title);
    // The picture a desktop shows for the window, transparency kept.
    void setIcon(const RgbaImage& icon);
    // The window's size in real pixels, which a high-DPI screen makes larger than its size in
    // points.
    PixelSize drawableSize() const;

  private:
    struct Destroy {
        void operator()(SDL_Window* window) const;
        void operator()(SDL_Renderer* renderer) const;
        void operator()(SDL_Texture* texture) const;
    };

    void prepareTexture(PixelSize size);
    SDL_Texture* prescaled(PixelSize size);
    void drawScreen();
    void keepLegible(ScreenMode mode);
    bool fullScreen() const;

    std::unique_ptr<SDL_Window, Destroy> window_;
    std::unique_ptr<SDL_Renderer, Destroy> renderer_;
    std::unique_ptr<SDL_Texture, Destroy> texture_;  // after the renderer: destroyed first
    PixelSize textureSize_{};
    std::unique_ptr<SDL_Texture, Destroy> prescaled_;  // the pixels repeated, a render target
    PixelSize prescaledSize_{};
    WindowScaling scaling_;
    ScreenMode shownMode_ = ScreenMode::Start;
    PixelSize windowed_{};  // the size before full screen
    bool textureLost_ = true;
};

}  // namespace wex
