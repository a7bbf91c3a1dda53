// The console's slot-file services: one file open at a time, every failure
// reported through the fatal report. Each action goes through the front end, which a
// recording watches and a replay answers.
#include "core/console.h"
#include "core/program_end.h"
#include "core/slot_file.h"

namespace wex {

SlotFile& Console::openFile() {
    // The game always opens a file before it reads or writes one.
    if (!file_) fatalStop("Bad file mode");
    return *file_;
}

void Console::reportingFailures(FileAction action, std::string_view name,
                                const std::function<void()>& act) {
    try {
        frontEnd_.fileAction(action, name, act);
    } catch (const ConsoleError& error) {
        fatalStop(error.what());
    }
}

void Console::openSlotFile(std::string_view name) {
    file_.reset();
    reportingFailures(FileAction::Open, name, [&] {
        filesDirectory_.enterIfRemoved();
        file_ = std::make_unique<SlotFile>(name);
    });
}

float Console::readSlotNumber(int slot) {
    const SlotFile& file = openFile();
    float value = 0;
    reportingFailures(FileAction::Read, file.name(), [&] { value = file.readNumber(slot); });
    return value;
}

std::string Console::readSlotText(int slot) {
    const SlotFile& file = openFile();
    std::string text;
    reportingFailures(FileAction::Read, file.name(), [&] { text = file.readText(slot); });
    return text;
}

void Console::writeSlot(int slot, float value) {
    SlotFile& file = openFile();
    reportingFailures(FileAction::Write, file.name(), [&] {
        file.write(slot, value);
        frontEnd_.keepFile(file.name());
    });
}

void Console::writeSlot(int slot, std::string_view text) {
    SlotFile& file = openFile();
    reportingFailures(FileAction::Write, file.name(), [&] {
        file.write(slot, text);
        frontEnd_.keepFile(file.name());
    });
}

void Console::replaceSlots(std::string_view name, std::span<const float> values) {
    frontEnd_.fileAction(FileAction::Replace, name, [&] {
        filesDirectory_.enterIfRemoved();
        replaceNumberSlots(name, values);
        frontEnd_.keepFile(name);
    });
}

void Console::closeSlotFile() { file_.reset(); }

}  // namespace wex
