#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// The console demo read from a file of keys: the two pauses each take the next key and leave
// it queued, so "xy" begin the name typed after them.
TEST(StreamTranscript, TheDemoPlaysFromItsInputExactlyAsPrinted) {
    test_support::TempDir dir;
    const auto run =
        test_support::runWithInput(CONSOLE_DEMO_PROGRAM, "xyANN\nBOB\n3\n99\nignored\n");

    const std::string expected =
        "\f\f" + std::string(7, '\n') + std::string(16, ' ') +
        "     Game graphics and other enhancements by:\n"
        "\f" +
        std::string(11, ' ') +
        "!WEXHOLLOW!\n"
        "\f\f"
        "1. GRANNY'S STATUS\n2. GRANNY'S PILLS\n3. GRANNY'S KITCHEN\n4. GRANNY'S BATHROOM\n"
        "5. GRANNY'S BED\n6. GRANNY'S TV ROOM\n7. GO OUT SOMEWHERE\n8. SAVE GAME\n\n"
        "   B   I   N   G   O  \n"
        "┌" +
        repeated("─", 22) +
        "╖\n"
        "│ 7   0    F   52  66  ║\n"
        "╘" +
        repeated("═", 22) +
        "╝\n"
        "WHAT IS YOUR NAME? xyANN\n"
        "HELLO xyANN\n"
        "WHAT DO YOU WANT TO DO? BOB\n\nRedo from start\n"
        "WHAT DO YOU WANT TO DO? 3\n"
        "WHAT DO YOU WANT TO DO? 99\n";
    EXPECT_EQ(run.output, expected);
    EXPECT_EQ(run.status, 0);
}

TEST(StreamTranscript, TheEndOfInputEndsTheDemoWithStatusZero) {
    test_support::TempDir dir;
    const auto run = test_support::runWithInput(CONSOLE_DEMO_PROGRAM, "xyANN\n5\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(
        run.output.ends_with("HELLO xyANN\nWHAT DO YOU WANT TO DO? 5\nWHAT DO YOU WANT TO DO? "))
        << run.output;
}

// Escapes end the two pauses: they erase nothing at the start of the name.
TEST(StreamTranscript, TheFatalReportDoesNotWaitForAKey) {
    test_support::TempDir dir;
    const auto run = test_support::runWithInput(CONSOLE_DEMO_PROGRAM,
                                                "\x1b\x1b"
                                                "FATAL\nmore\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.output.find("WHAT IS YOUR NAME? FATAL\n\nDisk full in module WEXHOLLW at address "),
        std::string::npos)
        << run.output;
    EXPECT_TRUE(run.output.ends_with("\n")) << run.output;
    EXPECT_EQ(run.output.find("Hit any key"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace wex
