#pragma once

#include <cstddef>

namespace wex::test_support {

// The heap blocks and bytes that the program's new has handed out and delete has not yet
// taken back. This test program replaces the global new and delete to count them.
struct LiveHeap {
    std::size_t blocks = 0;
    std::size_t bytes = 0;
};

LiveHeap liveHeap();

}  // namespace wex::test_support
