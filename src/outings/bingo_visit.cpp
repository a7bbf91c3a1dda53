/*
 * Runs games of bingo one after another on the shared game state, taking the fee and a point of
 * health as each game starts and paying the prize on a win. playBingoVisit repeats playPass until
 * it returns false; a pass first settles whether she may play, then startGame deals the card and
 * the rivals, and playCalls goes on to a result. Wins and fatigue carry over from game to game
 * within a visit, while the card, the rivals and the count of calls are renewed for each game.
 * Tiredness only sets a flag here, and the nap itself is left to the caller.
 */
#include "outings/bingo_visit.h"

#include <array>
#include <string>
#include <string_view>

#include "core/console.h"
#include "core/game_state.h"
#include "core/number_format.h"
#include "life/accident.h"
#include "life/prompts.h"
#include "outings/bingo_card.h"

namespace wex {

namespace {

constexpr float kGameFee = 15;
constexpr float kPrize = 50;
constexpr float kWinsBeforeQuitQuestion = 3;
constexpr float kLowestHealthToPlay = 3;
constexpr float kFatigueLimit = 4;
constexpr float kEnergyDose = 3;
constexpr float kButtPlugDose = 2;
constexpr float kCallsBeforeRivalsCanWin = 5;
constexpr float kRivalWinDraw = 3;

// Each fifteen numbers called share a letter; 15, 30, 45, 60 and 75 are on no card.
struct CallLetter {
    float highest;
    std::string_view letter;
};
constexpr std::array<CallLetter, 5> kCallLetters{{
    {15, "B"},
    {30, "I"},
    {45, "N"},
    {60, "G"},
    {75, "O"},
}};

// Takes the first range whose top is not below the number, so the table has to stay in ascending
// order: 31 passes over 15 and 30 and stops at 45, giving N. A number above 75 would fall through
// to O.
std::string_view callLetter(float number) {
    for (const auto& range : kCallLetters) {
        if (number <= range.highest) return range.letter;
    }
    return kCallLetters.back().letter;
}

// Everything the hall keeps for one visit; nothing of it outlives the visit.
struct BingoVisit {
    float wins = 0;
    float fatigue = 0;
    float callsMade = 0;
    float rivals = 0;
    float rivalOdds = 0;
    float rivalDraw = 0;
    float callNumber = 0;
    std::string callText;
    std::string quitAnswer;
    BingoCard card;
};

// The visit, on the game state it plays with.
class BingoHall {
  public:
    BingoHall(GameState& state, Console& console) : state_(state), console_(console) {}

    // One pass of the visit loop; false when she leaves.
    bool playPass() {
        console_.clearScreen();
        if (wantsToQuit()) return false;
        // Health of exactly 3 still allows a game, which takes it to 2, so the next pass gets no
        // further than this.
        if (state_.health < kLowestHealthToPlay) {
            console_.printTextLine("YOUR HEALTH IS LOW, MAYBE YOU SHOULD GET BETTER FIRST");
            return false;
        }
        // Both counts rise before the money check, so a pass that ends for want of the fee has
        // still added to them. Fatigue starts at 0 and first exceeds 4 on the fifth pass.
        state_.bathroom += 1;
        visit_.fatigue += 1;
        if (visit_.fatigue > kFatigueLimit) takeEnergyPills();
        if (state_.bathroom == kAccidentLevel && !holdItIn()) return false;
        console_.clearScreen();
        visit_.callsMade = 0;
        if (state_.money < kGameFee) {
            awaitEnter(console_, "YOU DONT HAVE ENOUGH TO PLAY,GO AWAY!");
            return false;
        }
        startGame();
        playCalls();
        return true;
    }

  private:
    bool wantsToQuit() {
        // Wins are not reset by a refusal, so from the third win on the question comes before each
        // further game.
        if (visit_.wins < kWinsBeforeQuitQuestion) return false;
        visit_.quitAnswer = console_.readText("YOU'VE WON ALOT, WANT TO QUIT? TYPE YES IF SO.",
                                              PromptKind::Question);
        return beginsWith(visit_.quitAnswer, 'Y');
    }

    void takeEnergyPills() {
        console_.printTextLine("GETTING TIRED....");
        awaitEnter(console_, "HOPE YOU HAVE ENERGY PILLS");
        // Only spending three pills brings fatigue back to 0. Without them the nap flag is set but
        // play goes on, and since fatigue stays above its limit, the next pass that gets this far
        // asks for pills again.
        if (state_.energyPills >= kEnergyDose) {
            state_.energyPills -= kEnergyDose;
            awaitEnter(console_, "YOU HAD ENOUGH ENERGY PILLS");
            visit_.fatigue = 0;
        } else {
            awaitEnter(console_, "DIDNT HAVE ENOUGH!!TIME TO NAP!");
            state_.napFlag = 1;
        }
    }

    // The bladder at its limit: the pills hold it, or she soils herself (false).
    bool holdItIn() {
        awaitEnter(console_, "UH OH! GOTTA GO, HOPE YOU HAVE ENOUGH PILLS...");
        if (state_.buttPlugPills >= kButtPlugDose) {
            state_.bathroom = 0;
            state_.buttPlugPills -= kButtPlugDose;
            awaitEnter(console_, "HAD ENOUGH PILLS!THAT SHOULD HOLD YA!");
            return true;
        }
        haveAccident(state_, console_, AccidentPlace::BingoHall);
        return false;
    }

    void startGame() {
        console_.clearScreen();
        state_.health -= 1;
        state_.money -= kGameFee;
        visit_.card = BingoCard::deal(console_);
        console_.printTextLine("WELCOME TO BINGO MANIA!");
        // aRivalWins divides by this number, so it must not be 0; the 2 added here keeps it clear
        // of that.
        visit_.rivals = draw(console_, 5) + 2;
        console_.printText("THERE ARE");
        console_.printNumber(visit_.rivals);
        console_.printTextLine("OTHER PLAYERS PLAYING WITH YOU");
        console_.printTextLine("F MEANS FREE SPACE AND IF YOU HAVE THE NUMBER,");
        awaitEnter(console_, "A ZERO WILL TAKE ITS PLACE");
    }

    // Calls numbers until a line is complete or a rival wins.
    void playCalls() {
        for (;;) {
            showCardScreen(console_, visit_.card);
            awaitEnter(console_, "THE NEXT NUMBER IS..");
            callNextNumber();
            // Her card is checked before the rivals get their draw, so a call that completes her
            // line wins outright. The prize of 50 less the fee of 15 leaves her 35 up.
            if (visit_.card.firstCompleteLine()) {
                awaitEnter(console_, "YOU WON 50 BUCKS!!");
                visit_.wins += 1;
                state_.money += kPrize;
                return;
            }
            // callsMade counts finished calls and is still 0 during the first, so rivals get their
            // first chance on the seventh call, when it is 6.
            if (visit_.callsMade > kCallsBeforeRivalsCanWin && aRivalWins()) {
                console_.printTextLine("SOMEONE ELSE WON!!");
                awaitEnter(console_, "MAKE A NOTE TO BEAT THEM UP LATER");
                return;
            }
            awaitEnter(console_, "");
            visit_.callsMade += 1;
        }
    }

    void callNextNumber() {
        visit_.callNumber = draw(console_, 75) + 1;
        visit_.callText =
            std::string(callLetter(visit_.callNumber)) + numberText(visit_.callNumber);
        console_.printTextLine(visit_.callText);
        visit_.card.mark(visit_.callNumber);
    }

    bool aRivalWins() {
        // More rivals narrow the draw and so raise the chance that one of them wins: 2 rivals give
        // a range of 50, 4 give 25. Only one value counts as a win, and each call draws anew.
        visit_.rivalOdds = 100 / visit_.rivals;
        visit_.rivalDraw = draw(console_, visit_.rivalOdds) + 1;
        return visit_.rivalDraw == kRivalWinDraw;
    }

    GameState& state_;
    Console& console_;
    BingoVisit visit_;
};

}  // namespace

void playBingoVisit(GameState& state, Console& console) {
    // A new hall for each visit starts wins and fatigue at 0.
    BingoHall hall(state, console);
    while (hall.playPass()) {
    }
    // Every way out counts as having played, even when no game was.
    state.daysSinceBingo = 0;
}

}  // namespace wex
