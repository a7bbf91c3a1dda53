/*
 * Computes line wrapping and column moves; at width 80, moving to column 81 lands on column 1.
 */
#include "core/line_fit.h"

namespace wex {

bool endsLineBeforeItem(std::size_t itemLength, int cursorColumn, int width) {
    const int left = width - (cursorColumn - 1);
    return cursorColumn != 1 && itemLength > static_cast<std::size_t>(left < 0 ? 0 : left);
}

int moveTargetColumn(int n, int width) {
    return (n >= 1 ? n - 1 : 0) % width + 1;
}

}  // namespace wex
