// The console's record-file services: one file open at a time, every failure
// reported through the fatal report.
#include "core/console.h"
#include "core/program_end.h"
#include "core/record_file.h"

namespace wex {

namespace {

template <class Operation>
auto reportingFailures(Console& console, Operation operation) {
    try {
        return operation();
    } catch (const ConsoleError& error) {
        console.fatalStop(error.what());
    }
}

}  // namespace

RecordFile& Console::openFile() {
    // The game always opens a file before it reads or writes one.
    if (!file_) fatalStop("Bad file mode");
    return *file_;
}

void Console::openRecordFile(std::string_view name) {
    file_.reset();
    reportingFailures(*this, [&] { filesDirectory_.enterIfRemoved(); });
    frontEnd_.recordFileOpening(name);
    file_ = reportingFailures(*this, [&] { return std::make_unique<RecordFile>(name); });
}

float Console::readRecordNumber(int record) {
    return reportingFailures(*this, [&] { return openFile().readNumber(record); });
}

std::string Console::readRecordText(int record) {
    return reportingFailures(*this, [&] { return openFile().readText(record); });
}

void Console::writeRecord(int record, float value) {
    reportingFailures(*this, [&] {
        openFile().write(record, value);
        frontEnd_.keepFiles();
    });
}

void Console::writeRecord(int record, std::string_view text) {
    reportingFailures(*this, [&] {
        openFile().write(record, text);
        frontEnd_.keepFiles();
    });
}

void Console::replaceRecords(std::string_view name, std::span<const float> values) {
    filesDirectory_.enterIfRemoved();
    replaceNumberRecords(name, values);
    frontEnd_.keepFiles();
}

void Console::closeRecordFile() { file_.reset(); }

}  // namespace wex
