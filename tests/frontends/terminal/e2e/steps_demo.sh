# Steps of the console demo shared by its end-to-end runs; sourced after tmux_harness.sh.

# The intro as the demo paints it, top to bottom: the credit, then the pinwheel's dots below.
pinwheel_shown() { screen_text | grep -qP '[\x{2801}-\x{28FF}]'; }
wait_for_demo_intro() {
    wait_for_text "Game graphics and other enhancements by:"
    wait_until "the pinwheel" pinwheel_shown
}

# From the start to the name prompt, ending the intro and title pauses with arrow keys,
# which queue nothing. The demo's intro waits an hour, so the first arrow always lands in it.
demo_to_name_prompt() {
    wait_for_demo_intro
    send Right
    wait_for_text "! W E X H O L L O W !"
    send Right
    wait_for_text "WHAT IS YOUR NAME?"
}
