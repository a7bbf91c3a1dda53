# Steps of the game shared by its end-to-end runs; sourced after tmux_harness.sh.

# Through the intro, the title and the welcome text to the load-or-new question, whatever the
# machine's speed. The intro's pause runs 4 seconds, so an arrow pressed into it may land on
# the title instead; either way it ends the wait it reaches and queues nothing. Once the intro
# has left the screen the title's wait, or the number prompt after it, has begun, and Enter
# ends the one and answers the other, or only answers the prompt: both end at the welcome text.
game_to_load_or_new() {
    wait_for_text "Game graphics and other enhancements by:"
    send Right
    wait_for_no_text "Game graphics and other enhancements by:"
    game_title_to_load_or_new
}

# From the title, or the number prompt after it, to the load-or-new question.
game_title_to_load_or_new() {
    send Enter
    wait_for_text "old, and have fun!"
    send Enter
    wait_for_text "Load game or a new game(L/N)?"
}

# A new game for ANN, up to the main menu's question.
game_to_menu() {
    game_to_load_or_new
    game_new_to_menu
}

# From the load-or-new question: a new game for ANN, up to the main menu's question.
game_new_to_menu() {
    send_text "N"
    send Enter
    wait_for_text "Alright, whats your name?"
    send_text "ANN"
    send Enter
    wait_for_text "And win you play bingo, you get addicted!"
    send Right
    wait_for_text "WHAT DO YOU WANT TO DO?"
}

# From the main menu's question to the first number called at the bingo hall.
game_menu_to_bingo_card() {
    send_text "7"
    send Enter
    wait_for_text "WHERE TO:"
    send_text "4"
    send Enter
    wait_for_text "A ZERO WILL TAKE ITS PLACE"
    send Enter
    wait_for_text "THE NEXT NUMBER IS.."
}

# The text stream from the title to the name prompt. The intro's pause runs out by itself (a
# key pressed into it could land on the title instead); the title then waits for a key, which
# also answers the number after it. The stream keeps every line, so each wait is for the line
# printed last.
stream_title_to_name_prompt() {
    wait_for_text "text version, press enter."
    send Enter
    wait_for_text "old, and have fun!"
    send Enter
    wait_for_text "Load game or a new game(L/N)?"
    send_text "N"
    send Enter
    wait_for_text "Alright, whats your name?"
}
