// The recording parser over any text: it refuses with a line that exists, in a message of
// printable characters alone, or accepts, and what it accepts, written out again, reads back
// the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontends/recording/recording_format.h"
#include "fuzz_check.h"

namespace {

std::string writtenAgain(const wex::Recording& recording) {
    std::string text = wex::recordingHeader(recording.programVersion, recording.seed);
    for (const wex::RecordedFile& file : recording.files) text += wex::fileLine(file.name, file.bytes);
    for (const wex::RecordedEvent& event : recording.events) {
        switch (event.kind) {
            case wex::RecordedEvent::Kind::Key: text += wex::keyLine(event.key, event.intoWait); break;
            case wex::RecordedEvent::Kind::NoKey: text += wex::noKeyLine(event.intoWait); break;
            case wex::RecordedEvent::Kind::Typed: text += wex::typedLine(event.key); break;
        }
    }
    return text;
}

bool sameEvents(const wex::Recording& a, const wex::Recording& b) {
    return std::equal(a.events.begin(), a.events.end(), b.events.begin(), b.events.end(),
                      [](const wex::RecordedEvent& x, const wex::RecordedEvent& y) {
                          return x.kind == y.kind && x.key == y.key && x.intoWait == y.intoWait;
                      });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    wex::Recording recording;
    try {
        recording = wex::parseRecording(text);
    } catch (const wex::RecordingRefused& refused) {
        const auto lines = std::count(text.begin(), text.end(), '\n');
        FUZZ_CHECK(refused.line() >= 1 && refused.line() <= lines + 1);
        // The refusal goes to the player's terminal: nothing in it but printable ASCII.
        const std::string_view message = refused.what();
        FUZZ_CHECK(std::all_of(message.begin(), message.end(),
                               [](unsigned char c) { return c >= 0x20 && c < 0x7F; }));
        return 0;
    }
    const wex::Recording again = wex::parseRecording(writtenAgain(recording));
    FUZZ_CHECK(again.seed == recording.seed);
    FUZZ_CHECK(again.programVersion == recording.programVersion);
    FUZZ_CHECK(again.files.size() == recording.files.size());
    for (std::size_t i = 0; i < again.files.size(); ++i) {
        FUZZ_CHECK(again.files[i].name == recording.files[i].name);
        FUZZ_CHECK(again.files[i].bytes == recording.files[i].bytes);
    }
    FUZZ_CHECK(sameEvents(again, recording));
    return 0;
}
