// A whole game in the headless front end, driven by any keys: it never crashes, never
// hangs (every wait without a deadline ends when the keys do) and never touches a file
// outside its own directory.
#include <cstddef>
#include <cstdint>

#include "core/console.h"
#include "core/game_state.h"
#include "core/program_end.h"
#include "frontends/headless/headless_front_end.h"
#include "fuzz_check.h"
#include "fuzz_keys.h"
#include "fuzz_sandbox.h"
#include "startup/start_up.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const wex::fuzzing::FuzzSandbox sandbox;
    const auto inGame = sandbox.freshGame();
    {
        wex::HeadlessFrontEnd keys;
        wex::Console console(keys);
        wex::GameState state;
        wex::fuzzing::pressAll(keys, data, size);
        try {
            wex::runStartUp(state, console);
        } catch (const wex::ProgramEnd& end) {
            FUZZ_CHECK(end.status == wex::kStatusNormal || end.status == wex::kStatusFatal ||
                       end.status == wex::kStatusBreak);
        } catch (const wex::ScriptExhausted&) {
        }
    }
    FUZZ_CHECK(sandbox.untouched());
    return 0;
}
