// A save killed at any moment leaves the old save or the new one, whole: never a mixture,
// never a short file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/file_system.h"
#include "core/record_file.h"
#include "hardening_run.h"

namespace wex::test_support {
namespace {

constexpr int kKills = 500;  // of each kind, so a thousand saves die half-way

const std::vector<float> kFirst(23, 1.0f);
const std::vector<float> kSecond(23, 2.0f);

// An older and longer save: its tail must survive every replacement.
std::string olderSave(std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

// The system calls of a save, the process killing itself at the n-th one: every step of
// the save, from the first open to the directory sync, is where some child dies.
class DyingFiles : public FileSystem {
  public:
    explicit DyingFiles(int dieAt) : dieAt_(dieAt) {}
    int open(const char* name, int flags, mode_t mode) const override {
        step();
        return FileSystem::open(name, flags, mode);
    }
    ssize_t readAt(int fd, void* bytes, std::size_t count, off_t offset) const override {
        step();
        return FileSystem::readAt(fd, bytes, count, offset);
    }
    ssize_t writeAt(int fd, const void* bytes, std::size_t count, off_t offset) const override {
        step();
        return FileSystem::writeAt(fd, bytes, count, offset);
    }
    int setPermissions(int fd, mode_t mode) const override {
        step();
        return FileSystem::setPermissions(fd, mode);
    }
    int flush(int fd) const override {
        step();
        return FileSystem::flush(fd);
    }
    int close(int fd) const override {
        step();
        return FileSystem::close(fd);
    }
    int rename(const char* from, const char* to) const override {
        step();
        const int result = FileSystem::rename(from, to);
        step();
        return result;
    }
    int flushDirectory() const override {
        step();
        return FileSystem::flushDirectory();
    }
    int remove(const char* name) const override {
        step();
        return FileSystem::remove(name);
    }
    int link(int fd, const char* name) const override {
        step();
        const int result = FileSystem::link(fd, name);
        step();
        return result;
    }
    int setOwner(int fd, uid_t owner, gid_t group) const override {
        step();
        return FileSystem::setOwner(fd, owner, group);
    }
    int lock(int fd, int operation) const override {
        step();
        return FileSystem::lock(fd, operation);
    }
    int share(int to, int from) const override {
        step();
        return FileSystem::share(to, from);
    }
    int listNames(std::vector<std::string>& names) const override {
        step();
        return FileSystem::listNames(names);
    }

  private:
    void step() const {
        if (++calls_ == dieAt_) raise(SIGKILL);
    }
    int dieAt_;
    mutable int calls_ = 0;
};

// Saves the two contents in turn, for ever; the parent ends it.
[[noreturn]] void saveForever(const FileSystem& files, int readyPipe) {
    for (int round = 0;; ++round) {
        if (readyPipe >= 0) {
            const char ready = 'r';
            if (write(readyPipe, &ready, 1) != 1) _exit(3);
        }
        try {
            replaceNumberRecords("SAVE.DAT", round % 2 == 0 ? kSecond : kFirst, files);
        } catch (...) {
            _exit(2);
        }
    }
}

// The old save is short enough to be copied into the new file, or so long that the values
// go into it in place (where the file system cannot share its bytes).
class KilledSaves : public testing::TestWithParam<std::size_t> {
  protected:
    void SetUp() override { writeFileBytes("SAVE.DAT", first_); }

    // The save file must be one of the two complete contents.
    void expectWholeSave(int round) {
        const std::string now = fileBytes("SAVE.DAT");
        ASSERT_TRUE(now == first_ || now == second_)
            << "after kill " << round << " the save is " << now.size() << " bytes of neither";
    }

    // A death may leave one hidden temporary name at most: the next save removes it.
    void expectAtMostOneTemporary(int round) {
        ASSERT_LE(temporariesLeft(), 1u) << "after kill " << round;
    }

    // Once a save has gone through, no temporary name is left at all.
    void expectNoTemporaryAfterASave() {
        replaceNumberRecords("SAVE.DAT", kFirst);
        EXPECT_EQ(temporariesLeft(), 0u);
        EXPECT_EQ(fileBytes("SAVE.DAT"), first_);
    }

    static std::size_t temporariesLeft() {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            if (entry.path().filename().string().starts_with(".SAVE.DAT.tmp-")) ++count;
        }
        return count;
    }

    void expectKilled(pid_t child, int round) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "kill " << round << ": the child ended with status " << status;
    }

    Sandbox sandbox_;
    const std::string first_ = saveBytes(kFirst, olderSave(GetParam()));
    const std::string second_ = saveBytes(kSecond, olderSave(GetParam()));
    std::mt19937 random_{20240601};
};

TEST_P(KilledSaves, AtEveryStepOfASaveTheFileIsTheOldOrTheNewOneWhole) {
    // Two saves take well under this many calls, so some children finish a save and die in
    // the next one, and some die in the first.
    std::uniform_int_distribution<int> step(1, 60);
    for (int round = 0; round < kKills; ++round) {
        const int dieAt = step(random_);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(DyingFiles(dieAt), -1);
        expectKilled(child, round);
        expectWholeSave(round);
        expectAtMostOneTemporary(round);
        if (HasFatalFailure()) return;
    }
    expectNoTemporaryAfterASave();
}

TEST_P(KilledSaves, KilledFromOutsideMidSaveTheFileIsTheOldOrTheNewOneWhole) {
    std::uniform_int_distribution<int> savesBeforeKill(1, 4);
    for (int round = 0; round < kKills; ++round) {
        std::array<int, 2> ready{};
        ASSERT_EQ(pipe(ready.data()), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            saveForever(systemFiles(), ready[1]);
        }
        close(ready[1]);
        // The kill lands wherever the child is once it has begun this many saves.
        for (int started = savesBeforeKill(random_); started > 0; --started) {
            char byte = 0;
            ASSERT_EQ(read(ready[0], &byte, 1), 1);
        }
        kill(child, SIGKILL);
        close(ready[0]);
        expectKilled(child, round);
        expectWholeSave(round);
        expectAtMostOneTemporary(round);
        if (HasFatalFailure()) return;
    }
    expectNoTemporaryAfterASave();
}

INSTANTIATE_TEST_SUITE_P(OldSaves, KilledSaves, testing::Values(3000, 2 * kLargestCopiedFile),
                         [](const auto& info) {
                             return info.param > kLargestCopiedFile ? "WrittenInPlace" : "Replaced";
                         });

}  // namespace
}  // namespace wex::test_support
