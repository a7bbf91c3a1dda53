// The smallest full-screen terminal program: ncursesw starts, draws one line and waits for a key.
#include <curses.h>

#include <clocale>

int main() {
    std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    mvaddstr(0, 0, "One line from the smallest curses program.");
    refresh();
    getch();
    endwin();
    return 0;
}
