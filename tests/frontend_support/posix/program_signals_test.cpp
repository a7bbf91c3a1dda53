// The signals a running game holds: every one whose default action ends a program waits for
// the next wait, where it is noted; one ignored at the start stays ignored; the file-size
// limit makes a write fail instead of killing the program.
#include "frontend_support/posix/program_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "core/file_errors.h"
#include "frontend_support/posix/descriptor_wait.h"
#include "frontend_support/posix/system_time.h"
#include "frontend_support/posix/termination_watch.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

using test_support::runInChild;

std::string name(int signal) {
    return "signal " + std::to_string(signal) + " (" + sigabbrev_np(signal) + ")";
}

bool handledByDefault(int signal) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler == SIG_DFL;
}

// A pipe that stays empty: a wait on it ends only by its deadline or a signal.
struct EmptyPipe {
    int fds[2] = {-1, -1};
    EmptyPipe() { [[maybe_unused]] const int made = pipe(fds); }
    ~EmptyPipe() {
        close(fds[0]);
        close(fds[1]);
    }
    int readEnd() const { return fds[0]; }
};

TEST(ProgramSignals, TheTerminationSignalsAreEveryOneThatEndsAProgramButTheCrashes) {
    const std::vector<int> held = terminationSignals();
    const auto holds = [&](int signal) {
        return std::find(held.begin(), held.end(), signal) != held.end();
    };
    for (const int signal :
         {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF,
          SIGXCPU, SIGIO, SIGSTKFLT, SIGPWR, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX}) {
        EXPECT_TRUE(holds(signal)) << name(signal);
    }
    // The crashes reset the terminal and die by their signal; SIGXFSZ is ignored; the rest
    // do not end a program.
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP, SIGXFSZ,
                             SIGCHLD, SIGWINCH, SIGCONT, SIGURG, SIGTSTP}) {
        EXPECT_FALSE(holds(signal)) << name(signal);
    }
}

TEST(ProgramSignals, ATerminationSignalWaitsForTheWaitAndIsNotedThere) {
    for (const int signal : terminationSignals()) {
        const auto end = runInChild([signal](std::string& report) {
            sigset_t before;
            sigprocmask(SIG_SETMASK, nullptr, &before);
            {
                ProgramSignals signals;
                EmptyPipe input;
                kill(getpid(), signal);
                if (signals.terminationSignal() != 0) report += "noted before the wait; ";
                const auto outcome =
                    waitForInput(input.readEnd(), std::nullopt, steadyNow(), signals.waitMask());
                if (outcome != WaitOutcome::Interrupted) report += "the wait was not ended; ";
                if (signals.terminationSignal() != signal) report += "another signal noted; ";
            }
            sigset_t after;
            sigprocmask(SIG_SETMASK, nullptr, &after);
            if (sigismember(&after, signal) != sigismember(&before, signal))
                report += "the mask did not come back; ";
            if (!handledByDefault(signal)) report += "the default action did not come back; ";
        });
        EXPECT_EQ(end.report, "") << name(signal);
        EXPECT_EQ(end.how, "exit 0") << name(signal);
    }
}

// A wait whose descriptor is ready returns without letting a pending signal in, and input
// that keeps coming keeps it ready: the check at every wait takes the signal all the same.
TEST(ProgramSignals, ATerminationSignalPendingWhileInputIsReadyEndsTheNextWait) {
    const auto end = runInChild([](std::string& report) {
        ProgramSignals signals;
        EmptyPipe input;
        [[maybe_unused]] const ssize_t typed = write(input.fds[1], "k", 1);
        kill(getpid(), SIGTERM);
        const auto outcome =
            waitForInput(input.readEnd(), std::nullopt, steadyNow(), signals.waitMask());
        if (outcome != WaitOutcome::Ready) report += "the input was not ready; ";
        if (signals.terminationSignal() != 0) report += "the ready wait let the signal in; ";
        signals.endOnTermination();
        report += "the check did not end the program; ";
    });
    EXPECT_EQ(end.report, "");
    EXPECT_EQ(end.how, "exit 143");
}

// The launch holds the signals around a front end that holds them too: the front end's waits
// take them, and once it is gone they are held again until the launch lets go.
TEST(ProgramSignals, OneHoldInsideAnotherLeavesTheOuterHoldingWhenItGoes) {
    const auto end = runInChild([](std::string& report) {
        ProgramSignals launch;
        {
            ProgramSignals frontEnd;
            EmptyPipe input;
            kill(getpid(), SIGUSR1);
            if (waitForInput(input.readEnd(), std::nullopt, steadyNow(), frontEnd.waitMask()) !=
                WaitOutcome::Interrupted)
                report += "the inner wait did not take the signal; ";
        }
        kill(getpid(), SIGTERM);  // held: it would kill the child were it not
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGTERM) != 1) report += "not held after the inner hold; ";
        launch.endOnTermination();
        report += "the outer check did not end the program; ";
    });
    EXPECT_EQ(end.report, "");
    EXPECT_EQ(end.how, "exit 143");
}

TEST(ProgramSignals, ASignalIgnoredAtTheStartStaysIgnored) {
    const auto end = runInChild([](std::string& report) {
        signal(SIGHUP, SIG_IGN);  // as nohup starts a program
        signal(SIGUSR1, SIG_IGN);
        {
            ProgramSignals signals;
            if (sigismember(&signals.heldTermination(), SIGHUP) == 1) report += "SIGHUP held; ";
            kill(getpid(), SIGHUP);
            kill(getpid(), SIGUSR1);
            EmptyPipe input;
            const MonoTime now = steadyNow();
            const auto outcome = waitForInput(input.readEnd(), now + std::chrono::milliseconds(1),
                                              now, signals.waitMask());
            if (outcome != WaitOutcome::TimedOut) report += "the wait was interrupted; ";
            if (signals.terminationSignal() != 0) report += "a signal was noted; ";
        }
        struct sigaction action {};
        sigaction(SIGHUP, nullptr, &action);
        if (action.sa_handler != SIG_IGN) report += "SIGHUP is no longer ignored; ";
    });
    EXPECT_EQ(end.report, "");
    EXPECT_EQ(end.how, "exit 0");
}

TEST(ProgramSignals, AWriteOverTheFileSizeLimitFailsAsDiskFull) {
    test_support::TempDir dir;
    const auto end = runInChild([](std::string& report) {
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        ProgramSignals signals;
        const int fd = open("BIG.DAT", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string bytes(2048, 'x');
        if (write(fd, bytes.data(), bytes.size()) != 1024) report += "not cut at the limit; ";
        errno = 0;
        if (write(fd, bytes.data(), bytes.size()) != -1 || errno != EFBIG)
            report += "no EFBIG past the limit; ";
        if (fileErrorMessage(EFBIG) != "Disk full") report += "EFBIG is not Disk full; ";
        close(fd);
    });
    EXPECT_EQ(end.report, "");
    EXPECT_EQ(end.how, "exit 0");  // not "signal 25": SIGXFSZ would have killed it
}

TEST(TerminationWatch, TakesAHeldSignalOnItsOwnThreadAndWakes) {
    const auto end = runInChild([](std::string& report) {
        ProgramSignals signals;
        EmptyPipe woken;
        {
            TerminationWatch watch(signals, [&] {
                const char byte = 'w';
                [[maybe_unused]] const ssize_t n = write(woken.fds[1], &byte, 1);
            });
            kill(getpid(), SIGUSR2);
            // The limit only stops a run that hangs.
            pollfd wake{woken.readEnd(), POLLIN, 0};
            if (poll(&wake, 1, 20'000) != 1) report += "no wake; ";
            if (signals.terminationSignal() != SIGUSR2) report += "SIGUSR2 not noted; ";
        }  // and the watch ends without a signal from outside
    });
    EXPECT_EQ(end.report, "");
    EXPECT_EQ(end.how, "exit 0");
}

}  // namespace
}  // namespace wex
