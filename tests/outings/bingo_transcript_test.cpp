// Whole seeded visits read back from the screens the player saw, and checked
// against the hall's rules: the cards, the calls, the marks, the wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "outings_visit_run.h"

namespace wex {
namespace {

using test_support::playVisit;
using test_support::Prompt;
using test_support::Visit;
using test_support::wellStocked;
using namespace test_support::visit_prompts;

// Indexed by column, in the same order as a Grid's second index.
constexpr std::string_view kLetters = "BINGO";

// A card as read off the screen: [row][column], 0 for a marked cell and for N3.
using Grid = std::array<std::array<int, 5>, 5>;

// Each column spans 15 numbers: column 0 starts at 1, column 3 at 46.
int lowestOf(int column) {
    return 1 + 15 * column;
}

// Walks five cells from (r0, c0) in steps of (dr, dc). The centre is 0 in a Grid, so a line
// through it needs only four marks.
bool allMarked(const Grid& g, int r0, int c0, int dr, int dc) {
    for (int i = 0; i < 5; ++i) {
        if (g[r0 + i * dr][c0 + i * dc] != 0) return false;
    }
    return true;
}

// Rows, columns and both diagonals; the free centre counts as marked.
int completeLines(const Grid& g) {
    int lines = allMarked(g, 0, 0, 1, 1) + allMarked(g, 4, 0, -1, 1);
    for (int i = 0; i < 5; ++i) lines += allMarked(g, i, 0, 0, 1) + allMarked(g, 0, i, 1, 0);
    return lines;
}

std::string trimmed(std::string text) {
    // On an all-blank text the first search finds nothing and the erase empties the string; the
    // second then yields npos + 1 = 0, which is still a valid position.
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool isWholeNumber(const std::string& text) {
    // The empty check is needed because all_of is true for an empty range. Two digits at most also
    // keep the later stoi within range.
    return !text.empty() && text.size() <= 2 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(c); });
}

// What the checks saw, so that a rule's check is known to have met its case.
struct Seen {
    int games = 0;
    int wins = 0;
    int rivalWins = 0;
    int rivalWinsAtSeventhCall = 0;
    // Starts above any call count expected of a game, so the first rival win replaces it through
    // std::min.
    int firstRivalWinCall = 1000;
    int doubleMarks = 0;
    int unmarkableCalls = 0;  // 15, 30, 45, 60, 75
    int repeatedCalls = 0;
    int doubleLineWins = 0;
};

// Replays one visit prompt by prompt and keeps its own copy of the card. A game start resets the
// state, the first card shown is adopted as the deal, each call is applied to the copy, and the
// next card shown must equal it. A win by either side closes the game. Counts for this visit stay
// in the object, while Seen gathers them across visits.
class TranscriptCheck {
  public:
    TranscriptCheck(const Visit& visit, Seen& seen) : visit_(visit), seen_(seen) {}

    void run() {
        for (index_ = 0; index_ < visit_.prompts.size(); ++index_) {
            const Prompt& p = visit_.prompts[index_];
            if (p.text == kGameStart) {
                startGame(p);
            } else if (p.text == kNextNumber) {
                checkCard(p);
            } else if (p.rowTrimmed(1) == "   B   I   N   G   O" && p.text.empty()) {
                afterCall(p, Outcome::PlaysOn);
            } else if (p.text == kWon) {
                afterCall(p, Outcome::Won);
            } else if (p.text == kRivalWon) {
                afterCall(p, Outcome::RivalWon);
            }
        }
    }

    int games() const { return games_; }
    int wins() const { return wins_; }

  private:
    enum class Outcome { PlaysOn, Won, RivalWon };

    std::string where() const { return "prompt " + std::to_string(index_); }

    void startGame(const Prompt& p) {
        // A new game may begin only after the previous one ended in a win for somebody.
        EXPECT_FALSE(inGame_) << where();
        inGame_ = true;
        dealt_ = false;
        calls_.clear();
        ++games_;
        ++seen_.games;
        EXPECT_EQ(p.rowTrimmed(1), "WELCOME TO BINGO MANIA!") << where();
        const std::string players = p.rowTrimmed(2);
        const std::string before = "THERE ARE ", after = " OTHER PLAYERS PLAYING WITH YOU";
        // Allows exactly one character for the number of rivals. It has to stop the function on
        // failure, because the substr and index below rely on this length.
        ASSERT_EQ(players.size(), before.size() + 1 + after.size()) << players;
        EXPECT_EQ(players.substr(0, before.size()), before);
        EXPECT_EQ(players.substr(before.size() + 1), after);
        const char rivals = players[before.size()];
        EXPECT_TRUE(rivals >= '2' && rivals <= '6') << players;
        EXPECT_EQ(p.rowTrimmed(3), "F MEANS FREE SPACE AND IF YOU HAVE THE NUMBER,") << where();
    }

    void checkCard(const Prompt& p) {
        ASSERT_TRUE(inGame_) << where();
        EXPECT_EQ(p.rowTrimmed(1), "   B   I   N   G   O") << where();
        EXPECT_EQ(p.rowTrimmed(2), "\xDA" + std::string(22, '\xC4') + "\xB7") << where();
        EXPECT_EQ(p.rowTrimmed(8), "\xD4" + std::string(22, '\xCD') + "\xBC") << where();
        EXPECT_EQ(p.rowTrimmed(9), kNextNumber) << where();
        const Grid shown = readGrid(p);
        // The first card of a game has nothing to be compared with, so it is checked against the
        // dealing ranges and adopted. Later cards must match it with the marks made since.
        if (!dealt_) {
            checkDealt(shown);
            card_ = shown;
            dealt_ = true;
        }
        EXPECT_EQ(shown, card_) << where() << ": the marks since the deal";
    }

    // Turns rows 3 to 7 of the screen into numbers. The spans count from 0, so the first cell
    // starts at 1, just past the edge, and the last ends at 22, just before the other edge at 23.
    Grid readGrid(const Prompt& p) const {
        // Where each cell stands on its row, from the left edge in column 1.
        constexpr std::array<std::pair<int, int>, 5> spans{
            {{1, 4}, {5, 5}, {10, 4}, {14, 4}, {18, 5}}};
        Grid g{};
        for (int r = 0; r < 5; ++r) {
            const std::string& row = p.row(3 + r);
            EXPECT_EQ(row[0], '\xB3') << where();
            EXPECT_EQ(row[23], '\xBA') << where();
            for (int c = 0; c < 5; ++c) {
                const std::string cell = trimmed(row.substr(spans[c].first, spans[c].second));
                if (r == 2 && c == 2) {
                    EXPECT_EQ(cell, "F") << where();
                    // The centre keeps its initial 0 and so counts as marked in completeLines.
                    continue;
                }
                EXPECT_TRUE(isWholeNumber(cell)) << where() << " cell '" << cell << "'";
                // An unreadable cell becomes -1, which is neither a mark nor a possible call.
                g[r][c] = isWholeNumber(cell) ? std::stoi(cell) : -1;
            }
        }
        return g;
    }

    void checkDealt(const Grid& g) {
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                if (r == 2 && c == 2) continue;
                EXPECT_GE(g[r][c], lowestOf(c)) << where();
                EXPECT_LE(g[r][c], lowestOf(c) + 13) << where();
            }
        }
        EXPECT_EQ(completeLines(g), 0) << where();
    }

    // Applies the call to the copied card, then compares the lines it completes with what the
    // screen announced. The marks must come before the count, since the winning call is part of
    // the line.
    void afterCall(const Prompt& p, Outcome outcome) {
        ASSERT_TRUE(inGame_ && dealt_) << where();
        EXPECT_EQ(p.rowTrimmed(9), kNextNumber) << where();
        const int call = readCall(p.rowTrimmed(10));
        // Multiples of 15 are the top of each column's range, which the deal leaves out, so they
        // can mark nothing.
        if (call % 15 == 0) ++seen_.unmarkableCalls;
        if (std::find(calls_.begin(), calls_.end(), call) != calls_.end()) ++seen_.repeatedCalls;
        calls_.push_back(call);

        const int linesBefore = completeLines(card_);
        EXPECT_EQ(linesBefore, 0) << where();
        int marked = 0;
        // A column may hold the same number twice, so the search goes on after the first match.
        for (auto& row : card_) {
            for (int& cell : row) {
                if (cell == call) {
                    cell = 0;
                    ++marked;
                }
            }
        }
        if (marked > 1) ++seen_.doubleMarks;
        const int lines = completeLines(card_);
        switch (outcome) {
            case Outcome::PlaysOn:
                EXPECT_EQ(lines, 0) << where();
                // Returns without reaching the end of the function, so the game stays open for the
                // next call.
                return;
            case Outcome::Won:
                EXPECT_GT(lines, 0) << where();
                if (lines > 1) ++seen_.doubleLineWins;
                ++wins_;
                ++seen_.wins;
                break;
            case Outcome::RivalWon: {
                // A rival's win is announced only when this call gave the player no line.
                EXPECT_EQ(lines, 0) << where();
                EXPECT_EQ(p.rowTrimmed(11), "SOMEONE ELSE WON!!") << where();
                // The current call was already added to calls_, so this counts from 1.
                const int callOfGame = static_cast<int>(calls_.size());
                EXPECT_GE(callOfGame, 7) << where();
                ++seen_.rivalWins;
                seen_.rivalWinsAtSeventhCall += callOfGame == 7;
                seen_.firstRivalWinCall = std::min(seen_.firstRivalWinCall, callOfGame);
                break;
            }
        }
        inGame_ = false;
    }

    // Reads a call such as "G 47", with the number starting at index 2, and then rebuilds the text
    // from the number to check the letter: (47 - 1) / 15 = 3, which is G.
    int readCall(const std::string& text) const {
        EXPECT_GE(text.size(), 3u) << where();
        if (text.size() < 3) return -1;
        const std::string digits = text.substr(2);
        EXPECT_TRUE(isWholeNumber(digits)) << where() << " call '" << text << "'";
        const int number = isWholeNumber(digits) ? std::stoi(digits) : -1;
        EXPECT_GE(number, 1) << where();
        EXPECT_LE(number, 75) << where();
        // A failed EXPECT does not stop the function, so the clamp keeps the index valid even when
        // the number is -1 or above 75.
        const char letter = kLetters[static_cast<std::size_t>(std::clamp((number - 1) / 15, 0, 4))];
        EXPECT_EQ(text, std::string(1, letter) + " " + std::to_string(number)) << where();
        return number;
    }

    // Both are references, so the visit and the tally have to outlive the check.
    const Visit& visit_;
    Seen& seen_;
    std::size_t index_ = 0;
    bool inGame_ = false;
    bool dealt_ = false;
    Grid card_{};
    std::vector<int> calls_;
    int games_ = 0;
    int wins_ = 0;
};

TEST(OutingsBingoTranscript, SeededVisitsFollowTheHallsRules) {
    Seen seen;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        const Visit visit = playVisit(wellStocked(10), seed);
        ASSERT_EQ(visit.end.kind, test_support::RunEnd::Kind::Returned) << seed;
        TranscriptCheck check(visit, seen);
        check.run();
        // Health 10 lasts for eight games, one point each, down to 2.
        EXPECT_EQ(check.games(), 8) << seed;
        // Every win pays once, whatever number of lines its call completed.
        EXPECT_EQ(visit.after.money, 1000 - 15 * check.games() + 50 * check.wins()) << seed;
        EXPECT_EQ(check.wins(), visit.count(kWon)) << seed;
    }
    // Each rule above met its case at least once.
    EXPECT_GT(seen.wins, 0);
    // Without these, a rule whose case never came up in the hundred seeds would pass unnoticed.
    EXPECT_GT(seen.rivalWins, 0);
    EXPECT_GT(seen.rivalWinsAtSeventhCall, 0);
    EXPECT_EQ(seen.firstRivalWinCall, 7);
    EXPECT_GT(seen.doubleMarks, 0);
    EXPECT_GT(seen.unmarkableCalls, 0);
    EXPECT_GT(seen.repeatedCalls, 0);
    EXPECT_GT(seen.doubleLineWins, 0);
}

}  // namespace
}  // namespace wex
