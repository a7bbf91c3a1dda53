# Steps of the console demo shared by its end-to-end runs; sourced after tmux_harness.sh.

# From the start to the name prompt, ending the intro and title pauses with arrow keys,
# which queue nothing.
demo_to_name_prompt() {
    wait_for_text "Game graphics and other enhancements by:"
    send Right
    wait_for_text "! W E X H O L L O W !"
    send Right
    wait_for_text "WHAT IS YOUR NAME?"
}
