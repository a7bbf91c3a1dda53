#pragma once

#include <cstddef>

namespace wex {

// The line-fit rule: whether a printed item of this length must start on a new line.
bool endsLineBeforeItem(std::size_t itemLength, int cursorColumn, int width);

// Where moveToColumn n puts the cursor, as a column counted from 1.
int moveTargetColumn(int n, int width);

}  // namespace wex
