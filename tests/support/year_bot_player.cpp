/*
 * Plays the game by reading the screen and queueing keys. With no scripted keys left, onShow
 * splits two ways: a visible cursor leads to answerPrompt, which looks up the handler in the
 * answers() table, and a hidden one to answerWait. Handlers update what the bot believes (know_)
 * and what is done today (day_), then press keys through keys_. beginRun has to come before the
 * first onShow because it sets keys_; it forgets know_, while day_, the counters and the random
 * sequence carry on into the next run.
 */
#include "support/year_bot_player.h"

#include <algorithm>
#include <charconv>

#include "core/screen.h"
#include "frontends/headless/headless_front_end.h"
#include "life/status_tables.h"
#include "support/year_bot_rules.h"
#include "support/year_bot_screen.h"

namespace wex::test_support {

using namespace bot;

namespace {

struct PillLabel {
    std::string_view plain;
    std::string_view pharmacy;
    int BotKnowledge::*count;
};
constexpr std::array<PillLabel, 4> kPillLabels{{
    {"ENERGY PILLS:", "1. ENERGY PILLS:", &BotKnowledge::energyPills},
    {"CRACK PILLS:", "2. CRACK PILLS:", &BotKnowledge::crackPills},
    {"BUTT PLUG PILLS:", "3. BUTT PLUG PILLS:", &BotKnowledge::buttPlugPills},
    {"HAPPY PILLS:", "4. HAPPY PILLS:", &BotKnowledge::happyPills},
}};

// The level a status text names, read back through the game's own table.
std::optional<int> levelOf(const Screen& screen, std::string_view label,
                           std::span<const StatusRow> table) {
    const int row = findRow(screen, label);
    if (row == 0) return std::nullopt;
    for (const StatusRow& status : table) {
        // The whole rest of the row must match, so a status text that merely begins a longer one
        // is not taken for it.
        if (rowIs(screen, row, label, status.text)) return static_cast<int>(status.level);
    }
    return std::nullopt;
}

std::optional<int> numberOnRow(const Screen& screen, std::string_view label) {
    return numberAfter(screen, findRow(screen, label), label);
}

}  // namespace

std::span<const YearBotPlayer::PromptAnswer> YearBotPlayer::answers() {
    using P = YearBotPlayer;
    // The first match wins, yet the short entries cannot swallow the longer ones: promptIs also
    // compares the cursor column with the prompt's length, so "? " matches only with the cursor in
    // column 3 and "" only in column 1. Trailing blanks in a prompt therefore count.
    static const auto table = std::to_array<PromptAnswer>({
        {"WHAT DO YOU WANT TO DO? ", &P::onMenu},
        {"WHAT DO YOU WANT TO EAT? ", &P::onKitchen},
        {"TYPE (A) TO FIND OUT WHAT THOSE PILLS ARE ABOUT", &P::onPills},
        {"YOU GOTTA GO! ARE YOU GOING TO GO(YES OR NO)? ", &P::onYes},
        {"GO TO BED? ", &P::onYes},
        {"YOU'VE WON ALOT, WANT TO QUIT? TYPE YES IF SO.? ", &P::onYes},
        {"What do you want to save it as? ", &P::onSaveName},
        {"Exit(y/n)?", &P::onExit},
        {"Load game or a new game(L/N)?", &P::onLoadOrNew},
        {"What file do you want to open? ", &P::onFileName},
        {"Alright, whats your name?", &P::onName},
        {"WHAT DO YOU WANT, MAM? ", &P::onPharmacy},
        {"HOW MANY?", &P::onQuantity},
        {"? ", &P::onMart},
        {"", &P::onEmptyPrompt},
        {"PRESS ENTER", &P::onPressEnter},
        {"ANYWAY, TIME TO START A NEW DAY!", &P::onNewDay},
        {"GAME OVER", &P::onDeath},
        {"NOW FOR THE CREDITS...", &P::onBirthday},
        {"YOU WON 50 BUCKS!!", &P::onWin},
        {"YOU FEEL RELIEVED, AND 10 POUNDS LIGHTER", &P::onRelieved},
        {"HEHE, YOU JUST CRAPPED YOUR PANTS AND HAVE TO GO HOME!", &P::onSentHome},
        {"DIDNT HAVE ENOUGH!!TIME TO NAP!", &P::onSentHome},
    });
    return table;
}

// The options are kept by reference, so the caller's object must outlive the player.
YearBotPlayer::YearBotPlayer(std::uint32_t seed, const YearBotOptions& options)
    : options_(options), random_(seed), loadName_(options.saveName) {
    for (char& c : loadName_) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    startDay();
}

void YearBotPlayer::beginRun(HeadlessFrontEnd& keys, bool loading) {
    keys_ = &keys;
    loading_ = loading;
    // Only the beliefs are read afresh. day_ stays as it is: with nights_ still at 60 after a
    // load, reloadDue() holds again, and day_.saveDone is what stops a second save and exit.
    know_ = BotKnowledge{};
    place_ = Place::Home;
    martPending_ = false;
    savePending_ = false;
    exitingToReload_ = false;
}

void YearBotPlayer::countInto(YearBotResult& result) const {
    result.nightsPlayed = nights_;
    result.turns = turns_;
    result.saves = saves_;
    result.saveFailures = saveFailures_;
    result.bingoVisits = bingoVisits_;
    result.bingoGamesWon = bingoWins_;
    result.meals = meals_;
}

void YearBotPlayer::onShow(const Screen& screen) {
    // Keys still on their way answer this wait; the bot speaks only to an empty one.
    if (keys_->scriptedKeysLeft() > 0 || prompts_ >= options_.promptLimit) return;
    ++prompts_;
    if (screen.cursorVisible()) {
        answerPrompt(screen);
    } else {
        answerWait(screen);
    }
}

void YearBotPlayer::answer(std::string_view keys) {
    keys_->press(keys);
}

void YearBotPlayer::answerNumber(int value) {
    // An int takes at most 11 characters, and the last byte is held back for the newline, so the
    // conversion always fits and the error needs no check.
    std::array<char, 16> text{};
    auto [end, error] = std::to_chars(text.data(), text.data() + text.size() - 1, value);
    *end++ = '\n';
    answer(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

void YearBotPlayer::answerPrompt(const Screen& screen) {
    for (const PromptAnswer& entry : answers()) {
        if (promptIs(screen, entry.prompt)) {
            (this->*entry.respond)(screen);
            return;
        }
    }
    onEnter(screen);
}

// A pause or a wait for a key: a key-only wait needs a press, a timed one runs out first.
void YearBotPlayer::answerWait(const Screen& screen) {
    // Other waits may show this text too; readStatus changes nothing unless it finds all its
    // labels.
    if (findRow(screen, "Press any key") != 0) readStatus(screen);
    keys_->pressKey(KeyPress::other(), kKeyAfterSeconds);
}

void YearBotPlayer::startDay() {
    day_ = BotDay{};
    // Out of twenty days: two look at the pills, one asks about them, two watch TV, one drinks.
    static constexpr std::array<Pastime, 20> kPastimes{Pastime::LookAtPills,   Pastime::LookAtPills,
                                                       Pastime::AskAboutPills, Pastime::WatchTv,
                                                       Pastime::WatchTv,       Pastime::DrinkVodka};
    // The 14 entries not listed are zero-initialised, which is Pastime::None: a roll of 5 gives
    // DrinkVodka, 6 to 19 give no pastime.
    day_.pastime = kPastimes[random_() % kPastimes.size()];
    bingoWhim_ = random_() % 3 == 0;
    drinkVodka_ = false;
}

void YearBotPlayer::readStatus(const Screen& screen) {
    const auto health = levelOf(screen, "YOUR HEALTH IS:", healthStatusTable());
    const auto bathroom = levelOf(screen, "YOUR BATHROOM STATUS IS:", bathroomStatusTable());
    const auto money = numberOnRow(screen, "MONEY:");
    const auto sinceBingo = numberOnRow(screen, "ITS BEEN");
    // All four or none: a partly readable screen leaves the earlier beliefs and their flags
    // untouched.
    if (!health || !bathroom || !money || !sinceBingo) return;
    know_.health = *health;
    know_.bathroom = *bathroom;
    know_.money = *money;
    know_.daysSinceBingo = *sinceBingo;
    know_.statusKnown = true;
    know_.moneyKnown = true;
}

void YearBotPlayer::readPills(const Screen& screen, bool atPharmacy) {
    // Lowered first, because a missing row returns early with some counts already overwritten; the
    // flag tells the choosers not to rely on them.
    know_.pillsKnown = false;
    for (const PillLabel& pill : kPillLabels) {
        const auto count = numberOnRow(screen, atPharmacy ? pill.pharmacy : pill.plain);
        if (!count) return;
        know_.*pill.count = *count;
    }
    know_.pillsKnown = true;
}

void YearBotPlayer::readFridge(const Screen& screen) {
    static constexpr std::array<std::string_view, 9> kNumbers{"1.", "2.", "3.", "4.", "5.",
                                                              "6.", "7.", "8.", "9."};
    know_.fridgeKnown = false;
    for (std::size_t i = 0; i < kNumbers.size(); ++i) {
        const auto count = numberOnRow(screen, kNumbers[i]);
        if (!count) return;
        // Item numbers start at 1 and the array at 0, so item 2 lands in fridge[1].
        know_.fridge[i] = *count;
    }
    know_.fridgeKnown = true;
}

void YearBotPlayer::onMenu(const Screen&) {
    if (savePending_) {
        // Back at the menu without the exit question: the save was refused.
        savePending_ = false;
        ++saveFailures_;
    }
    // Otherwise a later PRESS ENTER would be booked to the last shop visited.
    place_ = Place::Home;
    ++turns_;
    answerNumber(chooseMenu());
}

void YearBotPlayer::onPills(const Screen& screen) {
    readPills(screen, false);
    answer(day_.pastime == Pastime::AskAboutPills ? "ask\n" : "\n");
}

void YearBotPlayer::onEmptyPrompt(const Screen& screen) {
    // The town's prompt and a plain wait for Enter both leave the cursor in column 1, so the row
    // above tells them apart. With the cursor on row 1 this is row 0, which rowIs rejects.
    const int above = screen.cursorRow() - 1;
    if (rowIs(screen, above, "5. HOME", "")) {
        onTown(screen);
    } else {
        onEnter(screen);
    }
}

void YearBotPlayer::onSaveName(const Screen&) {
    savePending_ = true;
    answer(options_.saveName);
    answer("\n");
}

void YearBotPlayer::onExit(const Screen&) {
    savePending_ = false;
    ++saves_;
    // One save serves both schedules. With the default options nights 20 and 40 answer "n" and
    // play on, while night 60 answers "y", and exitedToReload() then reports that the save should
    // be loaded.
    exitingToReload_ = exitAfterSave_;
    exitAfterSave_ = false;
    answer(exitingToReload_ ? "y\n" : "n\n");
}

void YearBotPlayer::onLoadOrNew(const Screen&) {
    answer(loading_ ? "l\n" : "N\n");
}

void YearBotPlayer::onFileName(const Screen&) {
    answer(loadName_);
    answer("\n");
}

void YearBotPlayer::onNewDay(const Screen& screen) {
    // Counted before the callback, so the first call gets 1.
    ++nights_;
    startDay();
    know_.statusKnown = false;
    if (options_.onNewDay) options_.onNewDay(nights_);
    onEnter(screen);
}

void YearBotPlayer::onWin(const Screen& screen) {
    ++bingoWins_;
    onEnter(screen);
}

void YearBotPlayer::onDeath(const Screen& screen) {
    sawDeath_ = true;
    onEnter(screen);
}

void YearBotPlayer::onBirthday(const Screen& screen) {
    sawBirthday_ = true;
    onEnter(screen);
}

void YearBotPlayer::onRelieved(const Screen& screen) {
    // statusKnown stays true, so without this chooseMenu would go on picking the toilet from the
    // old value.
    know_.bathroom = 0;
    onEnter(screen);
}

void YearBotPlayer::onSentHome(const Screen& screen) {
    // The errands left in town are dropped for today; otherwise chooseMenu would send her straight
    // back.
    day_.townDone = true;
    onEnter(screen);
}

void YearBotPlayer::onYes(const Screen&) {
    answer("YES\n");
}

void YearBotPlayer::onName(const Screen&) {
    answer("Agatha\n");
}

void YearBotPlayer::onEnter(const Screen&) {
    answer("\n");
}

}  // namespace wex::test_support
