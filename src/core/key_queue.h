#pragma once

#include <deque>

#include "core/key_press.h"

namespace wex {

// The keys pressed and not yet read, oldest first. Only line input and the
// fatal report take keys out; a pause never does.
class KeyQueue {
  public:
    void push(KeyPress key) { keys_.push_back(key); }
    KeyPress pop() {
        const KeyPress key = keys_.front();
        keys_.pop_front();
        return key;
    }
    bool empty() const { return keys_.empty(); }
    std::size_t size() const { return keys_.size(); }
    void clear() { keys_.clear(); }
    const std::deque<KeyPress>& keys() const { return keys_; }

  private:
    std::deque<KeyPress> keys_;
};

}  // namespace wex
