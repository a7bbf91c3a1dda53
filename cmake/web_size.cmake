# The browser's program: what a key never runs is built for size, as the download counts
# there; what runs at every key stays built for speed (the build type's -O3): the console's
# screen and input, the pixels' renderer and the page's front end.
# The desktop builds are left as they are.

# The game's rules and the launch (a key at a prompt only passes back through them).
target_compile_options(wexhollow_game PRIVATE -Oz)
target_compile_options(wexhollow_launch PRIVATE -Oz)

# Files of the libraries a key does run, with nothing in them a key needs: the console's
# record files and directories, the numbers' texts, the fonts' loading, the recording and the
# replay, the page's start and uploads.
function(wexhollow_build_for_size target)
  get_target_property(source_dir ${target} SOURCE_DIR)
  list(TRANSFORM ARGN PREPEND ${source_dir}/)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -Oz)
endfunction()
wexhollow_build_for_size(wexhollow_core
  src/core/clock_seed.cpp src/core/console_files.cpp src/core/decimal_text.cpp
  src/core/directory_path.cpp src/core/file_errors.cpp src/core/file_system.cpp
  src/core/game_state.cpp src/core/number_format.cpp src/core/record_file.cpp src/core/record_layout.cpp
  src/core/replace_records.cpp src/core/temporary_file.cpp)
wexhollow_build_for_size(wexhollow_pixels psf_font.cpp cell_font.cpp screen_fonts.cpp)
wexhollow_build_for_size(wexhollow_recording recording_format.cpp recording_front_end.cpp replay_front_end.cpp)
wexhollow_build_for_size(wexhollow_web embedded_fonts.cpp upload_name.cpp)
wexhollow_build_for_size(wexhollow-web web_main.cpp)
