// The real program as a text stream, signalled during its saves, in a flood of keys and while
// a replay lays out its files, and run over the file-size limit: a termination signal waits
// for the save's rename and ends the program with 128 plus the signal, leaving the save whole,
// no other file and no scratch directory, however fast its keys come; a save too big for the
// limit is "Disk full" and the game goes on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "hardening_run.h"
#include "support/signalled_save.h"

namespace wex::test_support {
namespace {

// Through the intro, the title and the welcome to the menu of a new game for ANN.
const std::string kToMenu = "\n\nN\nANN\n\n";
const std::string kSave = "8\nann\nn\n";  // saved as ANN.DAT, and play on

// How long a game that should end may take before it counts as one that never will: only a
// guard against a hang, far beyond any slow machine.
constexpr auto kHangLimit = std::chrono::seconds(60);

struct GameStart {
    std::vector<std::string> arguments;
    std::optional<rlim_t> fileSizeLimit;
    // To /dev/null, which never keeps a write waiting (a pipe read slowly would, and a wait for
    // room takes the signal).
    bool outputDiscarded = false;
};

// The game in a child process, its input and output through pipes we hold.
class StreamGame {
  public:
    explicit StreamGame(GameStart start = {}) {
        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        std::vector<std::string>& arguments = start.arguments;
        arguments.insert(arguments.begin(), WEXHOLLOW_PROGRAM);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(start.outputDiscarded ? open("/dev/null", O_WRONLY) : out[1], STDOUT_FILENO);
            if (const auto fileSizeLimit = start.fileSizeLimit) {
                const rlimit limit{*fileSizeLimit, *fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            execv(WEXHOLLOW_PROGRAM, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = out[0];
    }
    ~StreamGame() {
        if (input_ >= 0) close(input_);
        if (output_ >= 0) close(output_);
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (writer_ > 0) {
            kill(writer_, SIGKILL);
            waitpid(writer_, nullptr, 0);
        }
    }
    StreamGame(const StreamGame&) = delete;
    StreamGame& operator=(const StreamGame&) = delete;

    void type(const std::string& keys) {
        ASSERT_EQ(write(input_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    void endInput() {
        close(input_);
        input_ = -1;
    }
    // Hands the input to a writer of its own that sends the keys over and over and never
    // stops, as `yes 1 |` does, so the game always has keys waiting. Returns once the game has
    // read some of them, false if it never does.
    bool floodInput(const std::string& keys) {
        int progress[2];
        if (pipe2(progress, O_CLOEXEC) != 0) return false;
        writer_ = fork();
        if (writer_ == 0) {
            const auto pipeCapacity = static_cast<std::size_t>(fcntl(input_, F_GETPIPE_SZ));
            std::string flood;
            while (flood.size() < 4096) flood += keys;
            for (std::size_t sent = 0; write(input_, flood.data(), flood.size()) > 0;) {
                sent += flood.size();
                // What was sent beyond what a full pipe holds has been read.
                if (sent >= pipeCapacity + 65536 && progress[1] >= 0) {
                    [[maybe_unused]] const ssize_t told = write(progress[1], "r", 1);
                    close(progress[1]);
                    progress[1] = -1;
                }
            }
            _exit(0);
        }
        close(progress[1]);
        endInput();
        pollfd told{progress[0], POLLIN, 0};
        const bool read =
            poll(&told, 1, static_cast<int>(std::chrono::milliseconds(kHangLimit).count())) == 1;
        close(progress[0]);
        return read;
    }
    // Reads until the output holds the text count times, or ends.
    void readUntil(const std::string& text, std::size_t count) {
        while (occurrences(text) < count && readSome()) {
        }
    }
    void signal(int number) { kill(pid_, number); }
    // Reads to the end of the output: the exit status, or "signal N", or "running" for a game
    // that is still going after the hang limit (and is then killed).
    std::string end() {
        const auto limit = std::chrono::steady_clock::now() + kHangLimit;
        while (std::chrono::steady_clock::now() < limit && readSome()) {
        }
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= limit) return "running";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ended_ = true;
        if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
        return "exit " + std::to_string(WEXITSTATUS(status));
    }
    const std::string& output() const { return text_; }
    std::size_t occurrences(const std::string& text) const {
        std::size_t n = 0;
        for (auto at = text_.find(text); at != std::string::npos; at = text_.find(text, at + 1))
            ++n;
        return n;
    }

  private:
    bool readSome() {
        char buffer[4096];
        const ssize_t n = read(output_, buffer, sizeof buffer);
        if (n <= 0) return false;
        text_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    pid_t writer_ = -1;
    int input_ = -1;
    int output_ = -1;
    bool ended_ = false;
    std::string text_;
};

TEST(StreamSignalsDuringSaves, LeaveTheSaveWholeAndNoOtherFile) {
    constexpr int kRounds = 25;  // of each signal: before, the first rounds already left a file
    constexpr int kSaves = 12;
    std::mt19937 random(20240601);
    std::uniform_int_distribution<std::size_t> savesBeforeSignal(1, 5);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        for (int round = 0; round < kRounds; ++round) {
            Sandbox sandbox;
            StreamGame game;
            std::string keys = kToMenu;
            for (int i = 0; i < kSaves; ++i) keys += kSave;
            game.type(keys);  // the input stays open: the game then waits, whatever its speed
            game.readUntil("Exit(y/n)?", savesBeforeSignal(random));
            game.signal(signal);
            const std::string how = game.end();
            EXPECT_EQ(namesHere(), std::vector<std::string>{"ANN.DAT"}) << "round " << round;
            EXPECT_EQ(savedValues(fileBytes("ANN.DAT")).size(), 23u) << "round " << round;
            EXPECT_EQ(how, "exit " + std::to_string(128 + signal)) << "round " << round;
            if (HasFailure()) return;
        }
    }
}

// Keys that keep coming leave the wait no moment without input: before, the signal waited for
// the flood's end, which an endless writer never reaches (and a file of keys reached with 0).
TEST(StreamSignalsInAFlood, EndTheGameThoughKeysKeepComing) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        Sandbox sandbox;
        StreamGame game({.outputDiscarded = true});
        // Past the start, the menu's status screen and the key that leaves it, for good.
        ASSERT_TRUE(game.floodInput("1\n")) << "the game never read its input";
        game.signal(signal);
        EXPECT_EQ(game.end(), "exit " + std::to_string(128 + signal));
        if (HasFailure()) return;
    }
}

// A recording of very many files, signalled while its replay lays them out (or, on a machine
// fast enough, just after): the program ends with 128 plus the signal and takes its scratch
// directory with it. Before, the signal killed the layout and left the directory.
TEST(StreamSignalsInAReplay, LeaveNoScratchDirectoryWhenTheyComeDuringItsLayout) {
    namespace fs = std::filesystem;
    Sandbox sandbox;
    const fs::path scratchRoot = sandbox.root() / "tmp";
    fs::create_directory(scratchRoot);
    std::string recording = "wexhollow-recording 1\nprogram 1.0.0\nseed 1\nscreen 80x25\n";
    for (int i = 0; i < 40000; ++i) recording += "file F" + std::to_string(i) + ".DAT 1 00\n";
    writeFileBytes(sandbox.root() / "files.rec", recording);
    setenv("TMPDIR", scratchRoot.c_str(), 1);
    StreamGame game({.arguments = {"--replay", (sandbox.root() / "files.rec").string()}});
    unsetenv("TMPDIR");
    const auto laidOut = [&] {
        for (const auto& scratch : fs::directory_iterator(scratchRoot)) {
            if (!fs::is_empty(scratch.path())) return true;
        }
        return false;
    };
    const auto limit = std::chrono::steady_clock::now() + kHangLimit;
    while (!laidOut() && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    game.signal(SIGTERM);
    EXPECT_EQ(game.end(), "exit 143");
    EXPECT_TRUE(fs::is_empty(scratchRoot)) << "a scratch directory was left";
}

TEST(StreamFileSizeLimit, ASaveOverItIsDiskFullAndTheGameGoesOn) {
    Sandbox sandbox;
    StreamGame game({.fileSizeLimit = 2048});  // the save is 2820 bytes
    game.type(kToMenu + "8\nann\n\n1\n");
    game.endInput();
    EXPECT_EQ(game.end(), "exit 0");  // the end of the input, not SIGXFSZ
    const std::string& shown = game.output();
    const auto full = shown.find("What do you want to save it as? ann\nDisk full\n");
    ASSERT_NE(full, std::string::npos) << shown;
    EXPECT_NE(shown.find("GRANNY'S STATUS", shown.find("WHAT DO YOU WANT TO DO? 1", full)),
              std::string::npos)
        << shown;
    EXPECT_EQ(namesHere(), std::vector<std::string>{});
}

}  // namespace
}  // namespace wex::test_support
