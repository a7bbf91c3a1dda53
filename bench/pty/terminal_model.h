#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;

namespace wex::bench {

// How one terminal cell looks: its character and its colours. Colours are 24-bit RGB, or a
// mark for the terminal's default, which a program may not assume to be black.
struct CellLook {
    char32_t glyph = U' ';
    std::uint32_t foreground = 0;
    std::uint32_t background = 0;
    std::uint8_t attributes = 0;  // bold, underline, reverse
    friend bool operator==(const CellLook&, const CellLook&) = default;
};

// What the whole terminal shows at one moment.
struct Snapshot {
    int rows = 0;
    int columns = 0;
    std::vector<CellLook> cells;
};

// The cells that differ between two snapshots, and the fewest bytes that could carry them: the
// UTF-8 bytes of each new character, with no cursor moves or colour changes at all.
struct ScreenChange {
    int cells = 0;
    std::size_t bytes = 0;
};

ScreenChange changeBetween(const Snapshot& before, const Snapshot& after);
// The bytes of every cell that is not a default blank: what drawing the screen anew costs.
std::size_t bytesToDraw(const Snapshot& snapshot);
std::size_t utf8Length(char32_t glyph);

struct CursorPosition {
    int row = 0;  // from 0
    int column = 0;
};

// A terminal emulator (libvterm) that sees every byte the program writes, so the benchmark
// reads the screen exactly as a terminal would show it.
class TerminalModel {
  public:
    TerminalModel(int rows, int columns);
    ~TerminalModel();
    TerminalModel(const TerminalModel&) = delete;
    TerminalModel& operator=(const TerminalModel&) = delete;

    void feed(std::string_view bytes);
    void resize(int rows, int columns);
    // What the terminal answers to queries (cursor reports and the like), to send back.
    std::string takeReplies();

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    CellLook look(int row, int column) const;
    std::string rowText(int row) const;  // UTF-8, trailing blanks removed
    std::string text() const;            // every row, joined by newlines
    bool contains(std::string_view text) const;
    CursorPosition cursor() const;
    Snapshot snapshot() const;

  private:
    struct Release {
        void operator()(VTerm* terminal) const;
    };
    std::unique_ptr<VTerm, Release> terminal_;
    int rows_;
    int columns_;
};

}  // namespace wex::bench
