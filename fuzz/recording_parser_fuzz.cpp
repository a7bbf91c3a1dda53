// The recording parser over any text: it refuses with a line that exists, in a message of
// printable characters alone, or accepts, and what it accepts, written out again, reads back
// the same. Read in pieces, as a file comes, it gives the same answer as read whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend_support/recording/recording_format.h"
#include "fuzz_check.h"

namespace {

// Rebuilds the text in the order header, files, events, using the same line writers for each kind,
// so the caller can parse the result and compare it with the recording it came from.
std::string writtenAgain(const wex::Recording& recording) {
    std::string text = wex::recordingHeader(recording.programVersion, recording.seed);
    for (const wex::RecordedFile& file : recording.files)
        text += wex::fileLine(file.name, file.bytes);
    for (const wex::RecordedEvent& event : recording.events) {
        switch (event.kind) {
            case wex::RecordedEvent::Kind::Key:
                text += wex::keyLine(event.key, event.intoWait);
                break;
            case wex::RecordedEvent::Kind::NoKey:
                text += wex::noKeyLine(event.intoWait);
                break;
            case wex::RecordedEvent::Kind::Typed:
                text += wex::typedLine(event.key);
                break;
            case wex::RecordedEvent::Kind::Failed: {
                // A failure event carries only an index into recording.failures. Its line is
                // written at the event's place among the keys, so the order of events survives the
                // round trip.
                const wex::RecordedFailure& failure = recording.failures[event.failure];
                text += wex::failedLine(failure.action, failure.name, failure.message);
                break;
            }
        }
    }
    return text;
}

// The four-iterator form of std::equal also compares lengths, so a missing or extra event counts
// as a difference. The failure index is left out here, since sameFailures compares what the
// failures hold.
bool sameEvents(const wex::Recording& a, const wex::Recording& b) {
    return std::equal(a.events.begin(), a.events.end(), b.events.begin(), b.events.end(),
                      [](const wex::RecordedEvent& x, const wex::RecordedEvent& y) {
                          return x.kind == y.kind && x.key == y.key && x.intoWait == y.intoWait;
                      });
}

bool sameFiles(const wex::Recording& a, const wex::Recording& b) {
    return std::equal(a.files.begin(), a.files.end(), b.files.begin(), b.files.end(),
                      [](const wex::RecordedFile& x, const wex::RecordedFile& y) {
                          return x.name == y.name && x.bytes == y.bytes;
                      });
}

// The text read in pieces of the size its first byte gives: the recording, or the refusal.
std::optional<wex::Recording> readInPieces(std::string_view text, std::string& refusal) {
    // Pieces are 1 to 16 bytes long: a text starting with 'A' (65) gives 65 % 16 + 1 = 2. The cast
    // keeps bytes above 0x7F from turning negative, and an empty text has no first byte to look
    // at.
    const std::size_t piece = text.empty() ? 1 : static_cast<unsigned char>(text[0]) % 16 + 1;
    try {
        wex::RecordingReader reader;
        // substr shortens the last piece to what is left, so the text need not be a multiple of
        // the piece size.
        for (std::size_t at = 0; at < text.size(); at += piece) reader.read(text.substr(at, piece));
        // finish stays inside the try because a refusal may come only once the end of the text is
        // known.
        return reader.finish();
    } catch (const wex::RecordingRefused& refused) {
        refusal = refused.what();
        return std::nullopt;
    }
}

bool sameFailures(const wex::Recording& a, const wex::Recording& b) {
    return std::equal(a.failures.begin(), a.failures.end(), b.failures.begin(), b.failures.end(),
                      [](const wex::RecordedFailure& x, const wex::RecordedFailure& y) {
                          return x.action == y.action && x.name == y.name && x.message == y.message;
                      });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string piecesRefusal;
    // The reading in pieces comes first, so its result or refusal is at hand whichever way the
    // whole reading ends.
    const std::optional<wex::Recording> inPieces = readInPieces(text, piecesRefusal);
    wex::Recording recording;
    try {
        recording = wex::parseRecording(text);
    } catch (const wex::RecordingRefused& refused) {
        // A refusal of the whole text must be matched by one in pieces, word for word; accepting
        // in one way and refusing in the other fails the check.
        FUZZ_CHECK(!inPieces && piecesRefusal == refused.what());
        const auto lines = std::count(text.begin(), text.end(), '\n');
        FUZZ_CHECK(refused.line() >= 1 && refused.line() <= lines + 1);
        // The refusal goes to the player's terminal: nothing in it but printable ASCII.
        const std::string_view message = refused.what();
        FUZZ_CHECK(std::all_of(message.begin(), message.end(),
                               [](unsigned char c) { return c >= 0x20 && c < 0x7F; }));
        return 0;
    }
    // inPieces is tested first, since the comparisons after it dereference the optional.
    FUZZ_CHECK(inPieces && inPieces->seed == recording.seed && sameFiles(*inPieces, recording) &&
               sameEvents(*inPieces, recording) && sameFailures(*inPieces, recording));
    // No try surrounds this parse: a refusal of the rewritten text escapes the function and
    // libFuzzer reports it as a crash.
    const wex::Recording again = wex::parseRecording(writtenAgain(recording));
    FUZZ_CHECK(again.seed == recording.seed);
    FUZZ_CHECK(again.programVersion == recording.programVersion);
    FUZZ_CHECK(sameFiles(again, recording));
    FUZZ_CHECK(sameEvents(again, recording));
    FUZZ_CHECK(sameFailures(again, recording));
    return 0;
}
