# Steps of the game shared by its end-to-end runs; sourced after tmux_harness.sh.

# Through the intro, the title and the welcome text to the load-or-new question. An arrow
# ends the intro's pause; the Enter that ends the title's wait stays queued and answers the
# empty number prompt after it.
game_to_load_or_new() {
    wait_for_text "Game graphics and other enhancements by:"
    send Right
    wait_for_text "! W E X H O L L O W !"
    send Enter
    wait_for_text "old, and have fun!"
    send Enter
    wait_for_text "Load game or a new game(L/N)?"
}

# A new game for ANN, up to the main menu's question.
game_to_menu() {
    game_to_load_or_new
    send_text "N"
    send Enter
    wait_for_text "Alright, whats your name?"
    send_text "ANN"
    send Enter
    wait_for_text "And win you play bingo, you get addicted!"
    send Right
    wait_for_text "WHAT DO YOU WANT TO DO?"
}
