// Any bytes as a record file: loaded as a save and played a little, read as the unlock file
// by the cheat, and read record by record. Nothing crashes, and reading never writes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "core/console.h"
#include "core/game_state.h"
#include "core/program_end.h"
#include "core/record_file.h"
#include "frontends/headless/headless_front_end.h"
#include "fuzz_check.h"
#include "fuzz_keys.h"
#include "fuzz_sandbox.h"
#include "startup/start_game.h"

namespace {

void putFile(const char* name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

// The game from the load prompt, with a few turns' worth of keys pressed for whatever comes
// (a NUL is a key that only ends a pause).
void playFrom(std::string_view answers) {
    wex::HeadlessFrontEnd keys;
    keys.setRedirected(true);
    wex::Console console(keys);
    wex::GameState state;
    wex::fuzzing::pressAll(keys, reinterpret_cast<const std::uint8_t*>(answers.data()),
                           answers.size());
    try {
        wex::startGame(state, console);
    } catch (const wex::ProgramEnd&) {
    } catch (const wex::ScriptExhausted&) {
    }
}

void readEveryRecord() {
    try {
        const wex::RecordFile file("FUZZ.DAT");
        for (int record = 1; record <= 40; ++record) {
            file.readNumber(record);
            try {
                file.readText(record);
            } catch (const wex::ConsoleError& error) {
                FUZZ_CHECK(std::strcmp(error.what(), "Bad record length") == 0);
            }
        }
    } catch (const wex::ConsoleError&) {
        FUZZ_CHECK(false);  // an existing plain file of ours always opens
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const wex::fuzzing::FuzzSandbox sandbox;
    const auto inGame = sandbox.freshGame();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    putFile("FUZZ.DAT", bytes);
    // A save of day 364 reaches the birthday with this night, which writes the unlock file.
    using namespace std::string_view_literals;
    playFrom(
        "L\nfuzz\n\n1\n\0"
        "2\n\n3\n2\n\n4\nY\n\n7\n2\n\n4\n\n\n\n\n\n5\n5\nY\n\n\n\n\n\n"sv);
    FUZZ_CHECK(wex::fuzzing::fileBytes("FUZZ.DAT") == bytes);
    readEveryRecord();
    FUZZ_CHECK(wex::fuzzing::fileBytes("FUZZ.DAT") == bytes);

    putFile("PLUMTOAST.DAT", bytes);
    playFrom("L\nPlumToast\n\nEdna\n\n");
    FUZZ_CHECK(wex::fuzzing::fileBytes("PLUMTOAST.DAT") == bytes);
    FUZZ_CHECK(sandbox.untouched());
    return 0;
}
