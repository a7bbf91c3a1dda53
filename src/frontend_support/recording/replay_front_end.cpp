/*
 * Answers the game's polls, waits and file actions from one list of recorded events, read in order
 * through the cursor next_. A poll takes only a Typed event and a file action only a Failed one,
 * leaving others in place, while a wait that meets either kind throws RecordingMismatch. The
 * game's clock moves only in waitKey, by the recorded time; the real time spent in waitOut is
 * separate.
 */
#include "frontend_support/recording/replay_front_end.h"

#include <chrono>

#include "core/program_end.h"

namespace wex {

// Looks without advancing; null once every event is played. Whoever uses up the event moves next_
// on.
const RecordedEvent* ReplayFrontEnd::nextEvent() const {
    return next_ < recording_.events.size() ? &recording_.events[next_] : nullptr;
}

// Every wait of the replay looks at the front end beneath, even one the recording answers at
// once: a termination signal ends the program there, and Ctrl+C ends the replay.
void ReplayFrontEnd::endOnBreakOrSignal() {
    // Keys other than Break are taken and dropped here, so they never reach the game.
    while (const auto key = inner_.pollKey()) {
        if (key->kind == KeyKind::Break) throw ProgramEnd{kStatusBreak, EndReason::Break, {}};
    }
}

std::optional<KeyPress> ReplayFrontEnd::pollKey() {
    endOnBreakOrSignal();
    const RecordedEvent* event = nextEvent();
    // An event of another kind stays for the wait or file action it belongs to; a poll that finds
    // one is no mismatch.
    if (!event || event->kind != RecordedEvent::Kind::Typed) return std::nullopt;
    ++next_;
    return event->key;
}

std::optional<KeyPress> ReplayFrontEnd::waitKey(std::optional<MonoTime> /*deadline*/) {
    endOnBreakOrSignal();
    const RecordedEvent* event = nextEvent();
    if (!event) throw ProgramEnd{kStatusNormal, EndReason::RecordingEnded, {}};
    if (event->kind == RecordedEvent::Kind::Typed) {
        throw RecordingMismatch(whereNext() +
                                ": a key already pressed where the game waits for one; the "
                                "recording was made by another game");
    }
    if (event->kind == RecordedEvent::Kind::Failed) {
        throw RecordingMismatch(whereNext() +
                                ": a failed file action where the game waits for a key; the "
                                "recording was made by another game");
    }
    ++next_;
    waitOut(event->intoWait);
    // The full recorded time, whatever the speed: at speed 2 a wait of 4 s takes 2 s here, yet the
    // game sees 4 s pass.
    now_ += event->intoWait;
    if (event->kind == RecordedEvent::Kind::NoKey) return std::nullopt;
    return event->key;
}

void ReplayFrontEnd::fileAction(FileAction action, std::string_view name,
                                const std::function<void()>& act) {
    // answerWith always throws, so an action that gets past this line has no recorded failure
    // next.
    if (const RecordedFailure* failure = nextFailure()) answerWith(*failure, action, name);
    // Before failures were recorded, one in the scratch directory is the game's to meet.
    if (recording_.formatVersion < kFirstVersionWithFailures) return act();
    try {
        act();
    } catch (const ConsoleError& error) {
        throw RecordingMismatch(whereNext() +
                                ": the replay's scratch directory refused a file "
                                "action the recorded game made (" +
                                std::string(error.what()) + ")");
    }
}

const RecordedFailure* ReplayFrontEnd::nextFailure() const {
    const RecordedEvent* event = nextEvent();
    if (!event || event->kind != RecordedEvent::Kind::Failed) return nullptr;
    return &recording_.failures[event->failure];
}

void ReplayFrontEnd::answerWith(const RecordedFailure& failure, FileAction action,
                                std::string_view name) {
    if (failure.action != action || failure.name != name) {
        throw RecordingMismatch(whereNext() +
                                ": the game acts on another file than the one "
                                "whose failure was recorded; the recording was "
                                "made by another game");
    }
    // Moves on before throwing, so a game that catches the error continues with the following
    // event.
    ++next_;
    throw ConsoleError(failure.message);
}

std::string ReplayFrontEnd::whereNext() const {
    const RecordedEvent* event = nextEvent();
    return event ? "line " + std::to_string(event->line) : "after the last line";
}

void ReplayFrontEnd::waitOut(MonoTime recorded) {
    if (!speed_) return;
    const auto scaled = std::chrono::duration_cast<MonoTime>(
        std::chrono::duration<double, std::nano>(static_cast<double>(recorded.count()) / *speed_));
    const MonoTime until = inner_.now() + scaled;
    // A key other than Break ends the inner wait early; the fixed end time makes the loop wait
    // only for what is left.
    while (inner_.now() < until) {
        const auto key = inner_.waitKey(until);
        if (key && key->kind == KeyKind::Break)
            throw ProgramEnd{kStatusBreak, EndReason::Break, {}};
    }
}

}  // namespace wex
