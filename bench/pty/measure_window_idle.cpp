/*
 * Brings the window program to the game's menu on an X server and measures the processor time that
 * both use while nothing happens. Keys go through an XKeyboard, and as no screen text is read
 * here, the program coming to rest is the sign that a step is done. Failures are thrown, for the
 * caller to report.
 */
#include <fstream>
#include <iostream>
#include <thread>

#include "bench/pty/measurements.h"
#include "bench/pty/process_probe.h"
#include "bench/pty/scratch_dir.h"
#include "bench/pty/x_server.h"

namespace wex::bench {

namespace {

constexpr auto kQuiet = std::chrono::milliseconds(300);
constexpr auto kTimeout = std::chrono::seconds(15);

// The place is part of the message, so a run that gets stuck shows at which step it did.
void restOrThrow(pid_t pid, const std::string& where) {
    if (!waitUntilIdle(pid, kQuiet, kTimeout)) {
        throw std::runtime_error("the window program never came to rest " + where);
    }
}

// Empty when the file cannot be read; the result is used for the log only.
std::string currentCall(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    std::string call;
    std::getline(in, call);
    return call;
}

}  // namespace

WindowIdle windowIdle(const XServer& server, const std::filesystem::path& window,
                      std::chrono::seconds idle) {
    const ScratchDir dir;
    // Runs in the scratch directory with the server's environment, and gets no descriptor 3. Being
    // declared after the directory, it is stopped before the directory goes.
    ChildProcess program({window.string()}, server.environment(), -1, dir.path().string());
    XKeyboard keyboard(server, "^Wexhollow");
    const pid_t pid = program.pid();
    // The same way in as on the terminal: an arrow ends the intro and the title's waits.
    restOrThrow(pid, "at the intro");
    // The next key is sent only after the program has rested from the last one, so keys cannot run
    // ahead of the screen they are meant for.
    const auto step = [&](auto send, const std::string& where) {
        send();
        restOrThrow(pid, where);
    };
    step([&] { keyboard.press("Right"); }, "at the title");
    step([&] { keyboard.press("Right"); }, "at the empty number prompt");
    step([&] { keyboard.press("Return"); }, "at the welcome text");
    step([&] { keyboard.press("Return"); }, "at the load-or-new question");
    step([&] { keyboard.type("N"); }, "after N");
    step([&] { keyboard.press("Return"); }, "at the name question");
    step([&] { keyboard.type("ANN"); }, "after the name");
    step([&] { keyboard.press("Return"); }, "at the greeting");
    step([&] { keyboard.press("Right"); }, "at the menu");
    // Checked before measuring, because the figures below mean something only for a live process.
    if (!program.running()) throw std::runtime_error("the window program ended");
    std::clog << "idle, window: the program sleeps in system call " << currentCall(pid)
              << " (number, then arguments, from /proc)\n";

    const std::uint64_t windowBefore = processorNanoseconds(pid);
    const std::uint64_t serverBefore = processorNanoseconds(server.pid());
    // Both readings are taken in the same order before and after the sleep, so the two processes
    // are measured over nearly equal spans.
    std::this_thread::sleep_for(idle);
    WindowIdle result;
    // Nanoseconds to milliseconds: 1,200,000 gives 1.2.
    result.window = static_cast<double>(processorNanoseconds(pid) - windowBefore) / 1e6;
    result.server = static_cast<double>(processorNanoseconds(server.pid()) - serverBefore) / 1e6;
    return result;
}

}  // namespace wex::bench
