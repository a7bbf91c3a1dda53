#include "frontends/window/sdl_window.h"

#include <SDL.h>

#include "frontend_support/pixels/viewport.h"
#include "frontends/window/sdl_session.h"

namespace wex {

namespace {

[[noreturn]] void unavailable(const char* what) {
    throw WindowUnavailable(std::string(what) + ": " + SDL_GetError());
}

// The usable desktop area, less room for the window's frame.
PixelSize desktopRoom() {
    SDL_Rect usable{0, 0, 640, 480};
    SDL_GetDisplayUsableBounds(0, &usable);
    constexpr int kFrameRoom = 64;
    return {usable.w - kFrameRoom, usable.h - kFrameRoom};
}

}  // namespace

void SdlWindow::Destroy::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}
void SdlWindow::Destroy::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}
void SdlWindow::Destroy::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

SdlWindow::SdlWindow(const std::string& title, WindowScaling scaling) : scaling_(scaling) {
    const PixelSize frame = displayFrameOf(ScreenMode::Mode12);
    const int scale = windowScaleFor(desktopRoom());
    // Hidden until it can draw: making the renderer, SDL may replace the window by a new one,
    // and the desktop would see the first flash up and go.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   frame.width * scale, frame.height * scale, flags));
    if (!window_) unavailable("cannot open a window");
    keepLegible(ScreenMode::Mode12);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) unavailable("cannot draw in the window");
    SDL_ShowWindow(window_.get());
}

void SdlWindow::prepareTexture(PixelSize size) {
    if (texture_ && size == textureSize_) return;
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                     SDL_TEXTUREACCESS_STREAMING, size.width, size.height));
    if (!texture_) unavailable("cannot make the screen texture");
    textureSize_ = size;
}

// Made again only when the size changes; its pixels are drawn anew at every presentation.
SDL_Texture* SdlWindow::prescaled(PixelSize size) {
    if (prescaled_ && size == prescaledSize_) return prescaled_.get();
    prescaled_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_TARGET, size.width, size.height));
    if (!prescaled_) unavailable("cannot make the scaled screen texture");
    prescaledSize_ = size;
    return prescaled_.get();
}

void SdlWindow::present(const RgbaImage& image, ScreenMode mode) {
    prepareTexture({image.width(), image.height()});
    SDL_UpdateTexture(texture_.get(), nullptr, image.data(), image.pitch());
    if (mode != shownMode_) keepLegible(mode);
    shownMode_ = mode;
    textureLost_ = false;
    presentAgain();
}

void SdlWindow::presentAgain() {
    if (texture_ && !textureLost_) {
        drawScreen();
    } else {
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
    }
    SDL_RenderPresent(renderer_.get());
}

// The pixels are repeated into the render target before the window's own clear, so the
// window's drawing stays one clear and one copy.
void SdlWindow::drawScreen() {
    const ScreenPlacement place = placeScreen(shownMode_, drawableSize(), scaling_);
    SDL_Texture* picture = texture_.get();
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
    if (place.prescaled != textureSize_) {
        picture = prescaled(place.prescaled);
        SDL_SetRenderTarget(renderer_.get(), picture);
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
        SDL_SetRenderTarget(renderer_.get(), nullptr);
    }
    SDL_SetTextureScaleMode(picture, place.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    const SDL_Rect target{place.target.x, place.target.y, place.target.width, place.target.height};
    SDL_RenderCopy(renderer_.get(), picture, nullptr, &target);
}

// Below the mode's own size at scale 1 its characters could no longer be read.
void SdlWindow::keepLegible(ScreenMode mode) {
    const PixelSize frame = displayFrameOf(mode);
    SDL_SetWindowMinimumSize(window_.get(), frame.width, frame.height);
}

void SdlWindow::toggleFullScreen() {
    if (!fullScreen()) {
        SDL_GetWindowSize(window_.get(), &windowed_.width, &windowed_.height);
        SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_.get(), 0);
    // Without a window manager nobody gives the window its old size back, and SDL would go on
    // drawing for the full screen's size into it.
    SDL_SetWindowSize(window_.get(), windowed_.width, windowed_.height);
}

WindowScaling SdlWindow::toggleScaling() {
    scaling_ = otherScaling(scaling_);
    return scaling_;
}

bool SdlWindow::fullScreen() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_.get(), title.c_str());
}

void SdlWindow::setIcon(const RgbaImage& icon) {
    // The surface only borrows the pixels; SDL copies them into the window's property.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.data()), icon.width(),
                                           icon.height(), 32, icon.pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;  // a window without its icon still plays
    SDL_SetWindowIcon(window_.get(), surface);
    SDL_FreeSurface(surface);
}

PixelSize SdlWindow::drawableSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(renderer_.get(), &size.width, &size.height);
    return size;
}

}  // namespace wex
