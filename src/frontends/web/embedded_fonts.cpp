/*
 * Returns the font tables already compiled into the program as constant data.
 */
#include "frontends/web/embedded_fonts.h"

#include "frontends/web/cut_screen_fonts.h"

namespace wex {

ScreenFonts loadEmbeddedFonts() {
    return kCutScreenFonts;
}

}  // namespace wex
