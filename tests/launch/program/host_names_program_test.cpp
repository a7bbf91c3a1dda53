// A name typed with characters beyond ASCII, through the real program: the directory shows it
// as typed, and loading finds the save again under the same spelling.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program/game_keys.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

TEST(HostNames, ANameBeyondAsciiRoundTripsThroughSaveAndLoad) {
    test_support::TempDir dir;
    // Money bought down to 46 by a bottle of milk, so the loaded game shows the saved one.
    const auto saved = test_support::runWithInput(
        WEXHOLLOW_PROGRAM, test_support::newGameThen("7\n3\n3\n1\n\n10\n5\n8\ncafé ½\ny\n"));
    ASSERT_EQ(saved.status, 0) << saved.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "CAFé ½.DAT")) << saved.output;
    EXPECT_NE(saved.output.find("What do you want to save it as? café ½"), std::string::npos);

    const auto loaded =
        test_support::runWithInput(WEXHOLLOW_PROGRAM, "\n\nL\ncafé ½\n\n1\n\n8\nX\ny\n");
    ASSERT_EQ(loaded.status, 0) << loaded.output;
    EXPECT_NE(loaded.output.find("MONEY: 46 "), std::string::npos) << loaded.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "X.DAT"));
}

}  // namespace
}  // namespace wex
