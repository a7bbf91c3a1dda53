#include "frontend_support/recording/recording_front_end.h"

#include "core/file_system.h"
#include "core/program_end.h"
#include "core/record_file.h"
#include "frontend_support/recording/recording_format.h"

namespace wex {

namespace {

// The file's bytes as the console would find them: never through a link, only a plain file.
// Nothing when there is no such file; the console then makes it empty, as a replay will.
std::optional<std::string> recordFileBytes(std::string_view name) {
    try {
        const FileSystem& files = systemFiles();
        const std::string host = hostFileName(name);
        const UniqueFd file = openPlainFileToRead(files, host.c_str());
        if (!file.valid()) return std::nullopt;
        return readUpTo(files, file.get(), 0, kLargestRecordedFile);
    } catch (const ConsoleError&) {
        // The console refuses the same name itself and says why.
        return std::nullopt;
    }
}

}  // namespace

std::optional<KeyPress> RecordingFrontEnd::pollKey() {
    const auto key = inner_.pollKey();
    if (key) writeLine_(typedLine(*key));
    return key;
}

std::optional<KeyPress> RecordingFrontEnd::waitKey(std::optional<MonoTime> deadline) {
    const MonoTime start = inner_.now();
    const auto key = inner_.waitKey(deadline);
    const MonoTime waited = inner_.now() - start;
    writeLine_(key ? keyLine(*key, waited) : noKeyLine(waited));
    return key;
}

void RecordingFrontEnd::keepFirstOpening(std::string_view name) {
    if (filesSeen_.contains(name)) return;
    filesSeen_.emplace(name);
    if (const auto bytes = recordFileBytes(name)) writeLine_(fileLine(name, *bytes));
}

void RecordingFrontEnd::fileAction(FileAction action, std::string_view name,
                                   const std::function<void()>& act) {
    if (action == FileAction::Open) keepFirstOpening(name);
    try {
        inner_.fileAction(action, name, act);
    } catch (const ConsoleError& error) {
        // The replay gives the game this failure in place of the action.
        writeLine_(failedLine(action, name, error.what()));
        throw;
    }
}

}  // namespace wex
