// The console's record-file services: one file open at a time, every failure
// reported through the fatal report. Each action goes through the front end, which a
// recording watches and a replay answers.
#include "core/console.h"
#include "core/program_end.h"
#include "core/record_file.h"

namespace wex {

RecordFile& Console::openFile() {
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

void Console::openRecordFile(std::string_view name) {
    file_.reset();
    reportingFailures(FileAction::Open, name, [&] {
        filesDirectory_.enterIfRemoved();
        file_ = std::make_unique<RecordFile>(name);
    });
}

float Console::readRecordNumber(int record) {
    const RecordFile& file = openFile();
    float value = 0;
    reportingFailures(FileAction::Read, file.name(), [&] { value = file.readNumber(record); });
    return value;
}

std::string Console::readRecordText(int record) {
    const RecordFile& file = openFile();
    std::string text;
    reportingFailures(FileAction::Read, file.name(), [&] { text = file.readText(record); });
    return text;
}

void Console::writeRecord(int record, float value) {
    RecordFile& file = openFile();
    reportingFailures(FileAction::Write, file.name(), [&] {
        file.write(record, value);
        frontEnd_.keepFile(file.name());
    });
}

void Console::writeRecord(int record, std::string_view text) {
    RecordFile& file = openFile();
    reportingFailures(FileAction::Write, file.name(), [&] {
        file.write(record, text);
        frontEnd_.keepFile(file.name());
    });
}

void Console::replaceRecords(std::string_view name, std::span<const float> values) {
    frontEnd_.fileAction(FileAction::Replace, name, [&] {
        filesDirectory_.enterIfRemoved();
        replaceNumberRecords(name, values);
        frontEnd_.keepFile(name);
    });
}

void Console::closeRecordFile() {
    file_.reset();
}

}  // namespace wex
