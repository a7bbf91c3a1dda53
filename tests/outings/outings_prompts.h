#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/screen.h"
#include "frontends/headless/headless_front_end.h"

namespace wex::test_support {

// One line input as the player met it: the text of the row the cursor waits on,
// trailing blanks removed, and the whole screen at that moment.
struct Prompt {
    std::string text;
    std::vector<std::string> rows;  // rows[0] is screen row 1
    // What was printed since the console last waited: a newline per line end, a
    // form feed per clear. Shows what a clear wiped before anyone could read it.
    std::string output;

    const std::string& row(int r) const { return rows.at(static_cast<std::size_t>(r - 1)); }
    // Row r with trailing blanks removed.
    std::string rowTrimmed(int r) const {
        std::string line = row(r);
        line.erase(line.find_last_not_of(' ') + 1);
        return line;
    }
};

// Answers each line input when the console asks for it, so a script can depend
// on what is on the screen. No answer (nullopt) lets the key script run out.
class PromptResponder {
  public:
    using Answer = std::function<std::optional<std::string>(const Prompt&)>;

    PromptResponder(HeadlessFrontEnd& keys, Answer answer)
        : keys_(keys), answer_(std::move(answer)) {
        keys_.onShow([this](const Screen& screen) { respond(screen); });
    }
    ~PromptResponder() { keys_.onShow(nullptr); }
    PromptResponder(const PromptResponder&) = delete;
    PromptResponder& operator=(const PromptResponder&) = delete;

    const std::vector<Prompt>& prompts() const { return prompts_; }

    std::vector<std::string> promptTexts() const {
        std::vector<std::string> texts;
        for (const auto& prompt : prompts_) texts.push_back(prompt.text);
        return texts;
    }

    // Answers taken in turn; when they run out, the script does too.
    static Answer inTurn(std::vector<std::string> answers) {
        return [answers = std::move(answers),
                next = std::size_t{0}](const Prompt&) mutable -> std::optional<std::string> {
            if (next == answers.size()) return std::nullopt;
            return answers[next++];
        };
    }

  private:
    static constexpr std::size_t kRunawayPrompts = 1'000'000;

    void respond(const Screen& screen) {
        // Keys still scripted belong to the answer being typed.
        if (keys_.scriptedKeysLeft() > 0) return;
        // A runaway loop ends the script instead of hanging the test.
        if (prompts_.size() == kRunawayPrompts) return;
        Prompt prompt;
        for (int r = 1; r <= screen.rows(); ++r) prompt.rows.push_back(screen.rowText(r));
        prompt.text = prompt.rowTrimmed(screen.cursorRow());
        prompt.output = screen.output();
        prompts_.push_back(prompt);
        if (const auto answer = answer_(prompts_.back())) keys_.type(*answer + "\n");
    }

    HeadlessFrontEnd& keys_;
    Answer answer_;
    std::vector<Prompt> prompts_;
};

}  // namespace wex::test_support
