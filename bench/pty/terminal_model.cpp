/*
 * Wraps libvterm so that the program's output becomes cells that can be compared and searched.
 * Bytes enter through feed(), and look() reduces each cell to what is visible, with differences
 * that cannot be seen removed. Snapshots are built from look(), and the change and cost counts
 * work on those snapshots alone. The stored row and column counts bound every walk over the
 * screen, so they must match the emulator's size.
 */
#include "bench/pty/terminal_model.h"

#include <vterm.h>

#include <algorithm>

namespace wex::bench {

namespace {

// Real colours fill only the low 24 bits, so this mark equals none of them, not even black, which
// is 0.
constexpr std::uint32_t kDefaultColour = 0xFF000000u;

std::uint32_t colourCode(const VTermState* state, VTermColor colour, bool background) {
    // The default test must come before the conversion, which turns the colour into plain RGB in
    // the local copy. Red 18, green 52, blue 86 then gives 0x123456.
    if (background ? VTERM_COLOR_IS_DEFAULT_BG(&colour) : VTERM_COLOR_IS_DEFAULT_FG(&colour)) {
        return kDefaultColour;
    }
    vterm_state_convert_color_to_rgb(state, &colour);
    return (std::uint32_t{colour.rgb.red} << 16) | (std::uint32_t{colour.rgb.green} << 8) |
           colour.rgb.blue;
}

bool isDefaultBlank(const CellLook& look) {
    return look.glyph == U' ' && look.background == kDefaultColour && look.attributes == 0;
}

}  // namespace

std::size_t utf8Length(char32_t glyph) {
    if (glyph < 0x80) return 1;
    if (glyph < 0x800) return 2;
    if (glyph < 0x10000) return 3;
    return 4;
}

ScreenChange changeBetween(const Snapshot& before, const Snapshot& after) {
    ScreenChange change;
    for (std::size_t i = 0; i < after.cells.size(); ++i) {
        // Cells are matched by index, so positions agree only when both snapshots have the same
        // number of columns. Cells beyond the end of the earlier one count as changed: against an
        // empty snapshot, that is the whole screen.
        if (i < before.cells.size() && before.cells[i] == after.cells[i]) continue;
        ++change.cells;
        // A cell that was cleared still costs one byte, for the blank that overwrites it.
        change.bytes += utf8Length(after.cells[i].glyph);
    }
    return change;
}

std::size_t bytesToDraw(const Snapshot& snapshot) {
    std::size_t bytes = 0;
    for (const CellLook& look : snapshot.cells) {
        if (!isDefaultBlank(look)) bytes += utf8Length(look.glyph);
    }
    return bytes;
}

void TerminalModel::Release::operator()(VTerm* terminal) const {
    vterm_free(terminal);
}

TerminalModel::TerminalModel(int rows, int columns)
    : terminal_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
    vterm_set_utf8(terminal_.get(), 1);
    VTermScreen* screen = vterm_obtain_screen(terminal_.get());
    // Without this libvterm ignores a program's switch to the alternate screen, and its output
    // would land on the main one.
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_reset(screen, 1);
}

TerminalModel::~TerminalModel() = default;

void TerminalModel::feed(std::string_view bytes) {
    // The emulator keeps its parsing state between calls, so an escape sequence may be split
    // across two reads.
    vterm_input_write(terminal_.get(), bytes.data(), bytes.size());
}

void TerminalModel::resize(int rows, int columns) {
    vterm_set_size(terminal_.get(), rows, columns);
    rows_ = rows;
    columns_ = columns;
}

std::string TerminalModel::takeReplies() {
    std::string replies;
    char buffer[256];
    // Reading removes the bytes from the emulator's buffer, so each answer is handed out once.
    while (const std::size_t got = vterm_output_read(terminal_.get(), buffer, sizeof buffer)) {
        replies.append(buffer, got);
    }
    return replies;
}

CellLook TerminalModel::look(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(vterm_obtain_screen(terminal_.get()), VTermPos{row, column}, &cell);
    const VTermState* state = vterm_obtain_state(terminal_.get());
    CellLook look;
    // The right half of a wide character and a never-written cell both show as blanks.
    look.glyph = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
    look.background = colourCode(state, cell.bg, true);
    // Bold is bit 0, reverse bit 1, and the underline style starts at bit 2: a bold cell with
    // single underline gives 4 + 1 = 5. Reverse and underline stay visible on a blank, so they are
    // kept for it.
    look.attributes =
        static_cast<std::uint8_t>(cell.attrs.underline << 2 | cell.attrs.reverse << 1);
    // A blank's foreground and boldness do not show.
    if (look.glyph != U' ') {
        look.foreground = colourCode(state, cell.fg, false);
        look.attributes |= static_cast<std::uint8_t>(cell.attrs.bold);
    }
    return look;
}

std::string TerminalModel::rowText(int row) const {
    // Room for the worst case: every cell with its full set of characters, each four bytes long in
    // UTF-8.
    std::string text(static_cast<std::size_t>(columns_) * VTERM_MAX_CHARS_PER_CELL * 4, '\0');
    // The end row and end column are exclusive, so this covers exactly one row.
    const VTermRect line{row, row + 1, 0, columns_};
    const std::size_t got =
        vterm_screen_get_text(vterm_obtain_screen(terminal_.get()), text.data(), text.size(), line);
    text.resize(got);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string TerminalModel::text() const {
    std::string all;
    for (int row = 0; row < rows_; ++row) {
        if (row > 0) all += '\n';
        all += rowText(row);
    }
    return all;
}

bool TerminalModel::contains(std::string_view wanted) const {
    for (int row = 0; row < rows_; ++row) {
        // Each row is searched alone, so text that wraps onto the next row is not found, nor is a
        // trailing blank at a row's end.
        if (rowText(row).find(wanted) != std::string::npos) return true;
    }
    return false;
}

CursorPosition TerminalModel::cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(terminal_.get()), &position);
    return CursorPosition{position.row, position.col};
}

Snapshot TerminalModel::snapshot() const {
    Snapshot shot{rows_, columns_, {}};
    shot.cells.reserve(static_cast<std::size_t>(rows_ * columns_));
    for (int row = 0; row < rows_; ++row) {
        // Row by row: on 80 columns, row 2, column 5 is cell 165.
        for (int column = 0; column < columns_; ++column) shot.cells.push_back(look(row, column));
    }
    return shot;
}

}  // namespace wex::bench
