/*
 * Carries calls between the program and the JavaScript page object. Arguments cross as numbers or
 * as addresses in the module's memory, which the JavaScript side reads through the heap views; the
 * single number that comes back is unpacked here into an event, a size, a time or an errno value.
 * Waiting for an event and the two storage calls can suspend the program until the page answers,
 * while the rest are plain synchronous calls.
 */
#include "frontends/web/page_calls.h"

#include <emscripten.h>

#include <cerrno>

namespace wex {

namespace {

// Each call is one line of JavaScript into the page object page.js gives the module.
EM_JS(int, jsNextEvent, (), { return Module.page.nextEvent(); });
// The page hands over the event from its handler, with no promise between; one that waits
// already comes back at once, and the program does not suspend.
EM_JS(int, jsWaitEvent, (int milliseconds, int kind), {
    return Asyncify.handleSleep(
        function(wakeUp) { Module.page.waitEvent(milliseconds, kind, wakeUp); });
});
EM_JS(int, jsDrawableSize, (), { return Module.page.drawableSize(); });
EM_JS(void, jsPaint,
      (const std::uint8_t* pixels, int width, int height, int left, int top, int right, int bottom,
       int x, int y, int viewWidth, int viewHeight, int drawableWidth, int drawableHeight),
      {
          // The page may read the image again later, when the memory may have grown.
          Module.page.paint(
              function() {
                  // A view and not a copy, at four bytes a pixel: 640 x 400 covers 1,024,000
                  // bytes. The image's memory must therefore stay in place for as long as the page
                  // may call this function.
                  return new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
              },
              {width, height}, {left, top, right, bottom},
              {x, y, width : viewWidth, height : viewHeight},
              {width : drawableWidth, height : drawableHeight});
      });
EM_JS(void, jsSay, (const char* text), { Module.page.say(UTF8ToString(text)); });
// The page gets a function that views the bytes in place, so the caller's buffer must outlive
// every use until jsKeepGrid.
EM_JS(void, jsShowGrid, (const char* bytes, int length, int columns), {
    Module.page.showGrid(
        function() { return HEAPU8.subarray(bytes, bytes + length); }, columns);
});
EM_JS(void, jsKeepGrid, (), { Module.page.keepGrid(); });
// The shift turns a byte address into an index of 32-bit elements: address 4096 becomes elements
// 1024 to 1279. slice copies them, so the caller's table may go away afterwards.
EM_JS(void, jsSetCodePage, (const std::uint32_t* characters),
      { Module.page.setCodePage(HEAPU32.slice(characters >> 2, (characters >> 2) + 256)); });
EM_JS(double, jsMilliseconds, (), { return performance.now(); });
EM_JS(int, jsTimeOfDay, (), {
    const now = new Date();
    return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 +
           now.getMilliseconds();
});
// A PageStorageFailure.
EM_ASYNC_JS(int, jsKeepFile, (const char* name),
            { return await Module.page.keepFile(UTF8ToString(name)); });
EM_ASYNC_JS(int, jsLoadStorage, (const char* directory),
            { return await Module.page.loadStorage(UTF8ToString(directory)); });
EM_JS(void, jsEnded, (int status, int ending, const char* text),
      { Module.page.ended(status, ending, UTF8ToString(text)); });

// 0x01000041 gives kind 1 and character 0x41. The 24 low bits hold any Unicode code point, the
// highest being 0x10FFFF.
PageEvent decoded(int event) {
    return {static_cast<PageEventKind>(event >> 24), static_cast<char32_t>(event & 0xFFFFFF)};
}

int errorNumberOf(int storageFailure) {
    switch (static_cast<PageStorageFailure>(storageFailure)) {
        case PageStorageFailure::None:
            return 0;
        case PageStorageFailure::Full:
            return ENOSPC;
        case PageStorageFailure::Failed:
            break;
    }
    // A number outside the enumeration ends here too, so an unexpected answer counts as a failure.
    return EIO;
}

}  // namespace

PageEvent nextPageEvent() {
    return decoded(jsNextEvent());
}

PageEvent waitPageEvent(int milliseconds, PageWaitKind kind) {
    return decoded(jsWaitEvent(milliseconds, static_cast<int>(kind)));
}

PixelSize pageDrawableSize() {
    const int packed = jsDrawableSize();
    // Width is in the upper 16 bits and height in the lower: 83886880 is 1280 x 800. Height must
    // stay below 65536, and width below 32768 to keep the sign clear.
    return {packed >> 16, packed & 0xFFFF};
}

void pagePaint(const RgbaImage& image, PixelArea changed, const Viewport& viewport,
               PixelSize drawable) {
    jsPaint(image.data(), image.width(), image.height(), changed.left, changed.top, changed.right,
            changed.bottom, viewport.x, viewport.y, viewport.width, viewport.height, drawable.width,
            drawable.height);
}

void pageSay(const std::string& utf8) {
    jsSay(utf8.c_str());
}

void pageShowGrid(const std::string& bytes, int columns) {
    jsShowGrid(bytes.data(), static_cast<int>(bytes.size()), columns);
}

void pageKeepGrid() {
    jsKeepGrid();
}

void pageSetCodePage(const std::array<std::uint32_t, 256>& characters) {
    jsSetCodePage(characters.data());
}

double pageMilliseconds() {
    return jsMilliseconds();
}

PageTime pageTimeOfDay() {
    // Peels off the smallest unit first: 47109250 leaves 250 milliseconds, then 9 seconds, 5
    // minutes and 13 hours. A day's largest value, 86399999, fits an int.
    int left = jsTimeOfDay();
    PageTime time;
    time.milliseconds = left % 1000;
    left /= 1000;
    time.seconds = left % 60;
    left /= 60;
    time.minutes = left % 60;
    time.hours = left / 60;
    return time;
}

int pageKeepFile(const std::string& name) {
    return errorNumberOf(jsKeepFile(name.c_str()));
}

int pageLoadStorage(const char* directory) {
    return errorNumberOf(jsLoadStorage(directory));
}

void pageEnded(int status, PageEnding ending, const std::string& text) {
    jsEnded(status, static_cast<int>(ending), text.c_str());
}

}  // namespace wex
