#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/file_system.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace wex::test_support {

// The system's files, but every write of a save first sends the process a signal, so the
// signal is there while the save is in progress.
class SignallingFiles : public FileSystem {
  public:
    explicit SignallingFiles(int signal) : signal_(signal) {}
    ssize_t writeAt(int fd, const void* bytes, std::size_t count, off_t offset) const override {
        kill(getpid(), signal_);
        return FileSystem::writeAt(fd, bytes, count, offset);
    }

  private:
    int signal_;
};

// The 23 values of a save, one 1.0 to 23.0 in each record.
inline std::vector<float> numberedValues() {
    std::vector<float> values;
    for (int i = 1; i <= 23; ++i) values.push_back(static_cast<float>(i));
    return values;
}

// What a save file holds where a save writes: the value at the start of each 128-byte record.
inline std::vector<float> savedValues(const std::string& bytes) {
    std::vector<float> values;
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 128) {
        std::uint32_t bits = 0;
        for (std::size_t b = 0; b < 4; ++b)
            bits |= std::uint32_t(static_cast<unsigned char>(bytes[at + b])) << (8 * b);
        values.push_back(std::bit_cast<float>(bits));
    }
    return values;
}

// A save of numberedValues() as ANN.DAT with the signal arriving all through it: the report
// says what of the save is missing once it returns.
inline void saveWhileSignalled(int signal, std::string& report) {
    replaceNumberRecords("ANN.DAT", numberedValues(), SignallingFiles(signal));
    if (savedValues(fileBytes("ANN.DAT")) != numberedValues()) report += "the save is not whole; ";
}

// For each of a few termination signals, in a child process of its own: play builds a front
// end, saves with saveWhileSignalled and waits for a key. The save must be whole with no other
// file beside it, and the wait must end the program through ProgramEnd with 128 + the signal.
inline void expectSignalsToWaitForTheSave(
    const std::function<void(int signal, std::string& report)>& play) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGRTMIN}) {
        TempDir dir;
        const auto end = runInChild([&](std::string& report) {
            play(signal, report);
            report += "the wait went on; ";
        });
        EXPECT_EQ(end.report, "") << signal;
        EXPECT_EQ(end.how, "exit " + std::to_string(128 + signal)) << signal;
        EXPECT_EQ(namesHere(), std::vector<std::string>{"ANN.DAT"}) << signal;
    }
}

}  // namespace wex::test_support
