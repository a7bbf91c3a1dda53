#include "frontends/stream/stream_front_end.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/console.h"
#include "core/program_end.h"

namespace wex {
namespace {

// A console on the text stream, its input a pipe holding the whole script and its output a
// temporary file, so nothing blocks and nothing waits on a clock.
// A pipe whose write end the test closes to end the input.
struct InputPipe {
    int readEnd = -1;
    int writeEnd = -1;
    InputPipe() {
        int fds[2];
        if (pipe(fds) == 0) {
            readEnd = fds[0];
            writeEnd = fds[1];
        }
    }
    ~InputPipe() {
        closeWriteEnd();
        if (readEnd >= 0) close(readEnd);
    }
    void closeWriteEnd() {
        if (writeEnd >= 0) close(writeEnd);
        writeEnd = -1;
    }
};

class StreamRun {
  public:
    explicit StreamRun(const std::string& input, bool endOfInput = true) {
        EXPECT_GE(input_.readEnd, 0);
        EXPECT_EQ(write(input_.writeEnd, input.data(), input.size()),
                  static_cast<ssize_t>(input.size()));
        if (endOfInput) input_.closeWriteEnd();
    }

    // The status the program ended with, or nothing when the body returned.
    std::optional<int> run(const std::function<void(Console&)>& body) {
        try {
            body(console_);
        } catch (const ProgramEnd& end) {
            return end.status;
        }
        return std::nullopt;
    }

    std::string output() const {
        std::string text;
        std::rewind(file_.get());
        for (int c; (c = std::fgetc(file_.get())) != EOF;) text.push_back(static_cast<char>(c));
        return text;
    }

    StreamFrontEnd& frontEnd() { return frontEnd_; }

  private:
    InputPipe input_;
    std::unique_ptr<FILE, int (*)(FILE*)> file_{std::tmpfile(), &std::fclose};
    StreamFrontEnd frontEnd_{input_.readEnd, fileno(file_.get())};
    Console console_{frontEnd_};
};

TEST(StreamFrontEnd, WritesWhatIsPrintedAsUtf8WithLineEndsAndClears) {
    StreamRun stream("Bob\n");
    const auto status = stream.run([](Console& console) {
        console.printTextLine("HI");
        console.clearScreen();
        console.printTextLine("\xDA\xC4\xB7");
        console.printText("\x81");
        console.printNumberLine(5);
        const std::string name = console.readText("NAME", PromptKind::Question);
        console.printTextLine(name + "!");
        console.endProgram();
    });
    EXPECT_EQ(status, kStatusNormal);
    EXPECT_EQ(stream.output(), "HI\n\f┌─╖\nü 5 \nNAME? Bob\nBob!\n");
}

TEST(StreamFrontEnd, APauseTakesTheNextKeyAndLeavesItQueued) {
    for (const int seconds : {0, 4}) {
        StreamRun stream("x\nrest\n");
        std::string answer;
        stream.run([&](Console& console) {
            console.pauseFor(seconds);
            EXPECT_EQ(console.keyQueue().size(), 1u) << seconds;
            answer = console.readText("");
        });
        EXPECT_EQ(answer, "x") << seconds;
    }
}

TEST(StreamFrontEnd, NoKeyIsEverAlreadyPressed) {
    StreamRun stream("abc\n");
    EXPECT_EQ(stream.frontEnd().pollKey(), std::nullopt);
    EXPECT_EQ(stream.frontEnd().waitKey(std::nullopt), KeyPress::character('a'));
    EXPECT_EQ(stream.frontEnd().pollKey(), std::nullopt);
}

// An Escape pressed alone on a terminal read as a stream (--plain) acts at once; one that
// came with a sequence's bytes is part of it.
TEST(StreamFrontEnd, AnEscapeWithNothingAfterItIsTheEscapeKey) {
    struct Case {
        const char* what;
        std::string input;
        KeyPress expected;
    };
    const Case cases[] = {
        {"Escape alone", "\x1B", KeyPress::escape()},
        {"an arrow", "\x1B[Ax", KeyPress::other()},
        {"keypad 5", "\x1BOux", KeyPress::character('5')},
    };
    for (const auto& c : cases) {
        StreamRun stream(c.input, false);  // the input stays open, as a terminal's does
        FrontEnd& frontEnd = stream.frontEnd();
        // The limit only keeps a failing run from hanging.
        const auto key = frontEnd.waitKey(frontEnd.now() + std::chrono::seconds(20));
        EXPECT_EQ(key, c.expected) << c.what;
    }
}

TEST(StreamFrontEnd, TheEndOfInputEndsTheProgramWithStatusZero) {
    struct Case {
        const char* what;
        std::string input;
        std::string output;
    };
    const Case cases[] = {
        {"nothing at all", "", "NAME"},
        {"a line without its end", "AB", "NAMEAB"},
        {"after a whole answer", "AB\n", "NAMEAB\nNAME"},
    };
    for (const auto& c : cases) {
        StreamRun stream(c.input);
        const auto status = stream.run([](Console& console) {
            for (;;) console.readText("NAME");
        });
        EXPECT_EQ(status, kStatusNormal) << c.what;
        EXPECT_EQ(stream.output(), c.output) << c.what;
    }
}

TEST(StreamFrontEnd, TheFatalReportWaitsForNoKey) {
    StreamRun stream("more keys\n", false);  // an open input: a key wait would hang
    const auto status = stream.run([](Console& console) { console.fatalStop("Disk full"); });
    EXPECT_EQ(status, kStatusFatal);
    const std::string output = stream.output();
    EXPECT_EQ(output.find("Disk full in module "), 1u) << output;
    EXPECT_EQ(output.find("Hit any key"), std::string::npos) << output;
    EXPECT_TRUE(stream.frontEnd().redirected());
}

TEST(StreamFrontEnd, CtrlCInTheInputBreaksTheLineInput) {
    StreamRun stream("AB\x03", false);
    const auto status = stream.run([](Console& console) { console.readText("NAME"); });
    EXPECT_EQ(status, kStatusBreak);
    EXPECT_EQ(stream.output().rfind("NAMEAB*Break*", 0), 0u) << stream.output();
}

}  // namespace
}  // namespace wex
