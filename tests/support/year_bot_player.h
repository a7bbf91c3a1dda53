#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "support/year_bot.h"

namespace wex {
class HeadlessFrontEnd;
class Screen;
}  // namespace wex

namespace wex::test_support {

// What the bot believes about her, from the screens it has read and what it bought since.
struct BotKnowledge {
    bool statusKnown = false;
    int health = 0;
    int money = 0;
    int bathroom = 0;
    int daysSinceBingo = 0;
    bool moneyKnown = false;

    bool pillsKnown = false;
    int energyPills = 0;
    int crackPills = 0;
    int buttPlugPills = 0;
    int happyPills = 0;

    bool fridgeKnown = false;
    std::array<int, 9> fridge{};  // the kitchen's items, 1 to 9
};

// What she does with an idle moment of the day, once the errands are done.
enum class Pastime { None, LookAtPills, AskAboutPills, WatchTv, DrinkVodka };

// The errands of one day; a night starts a fresh one.
struct BotDay {
    bool townDone = false;
    bool welfareTried = false;
    bool pharmacyDone = false;
    bool martDone = false;
    int martStep = 0;  // purchases considered at the mini mart: a treat, then drinks
    bool bingoDone = false;
    bool pastimeDone = false;
    bool saveDone = false;
    Pastime pastime = Pastime::None;
};

// Answers each prompt as it appears: the front end shows the screen before every wait
// and the bot presses the keys of a sensible answer.
class YearBotPlayer {
  public:
    YearBotPlayer(std::uint32_t seed, const YearBotOptions& options);

    // A new run of the program on these keys; a loading run answers the start with "L".
    void beginRun(HeadlessFrontEnd& keys, bool loading);
    void onShow(const Screen& screen);

    // Whether the run ended because the bot saved and exited to load the save.
    bool exitedToReload() const { return exitingToReload_; }
    bool sawDeath() const { return sawDeath_; }
    bool sawBirthday() const { return sawBirthday_; }
    void countInto(YearBotResult& result) const;

  private:
    // Where the last choice took her, for the pauses that follow it.
    enum class Place { Home, Welfare, Pharmacy, Mart, Bingo };

    void answer(std::string_view keys);
    void answerNumber(int value);
    void answerPrompt(const Screen& screen);
    void answerWait(const Screen& screen);

    void onMenu(const Screen& screen);
    void onKitchen(const Screen& screen);
    void onPills(const Screen& screen);
    void onEmptyPrompt(const Screen& screen);
    void onTown(const Screen& screen);
    void onPharmacy(const Screen& screen);
    void onMart(const Screen& screen);
    void onQuantity(const Screen& screen);
    void onPressEnter(const Screen& screen);
    void onSaveName(const Screen& screen);
    void onExit(const Screen& screen);
    void onLoadOrNew(const Screen& screen);
    void onFileName(const Screen& screen);
    void onNewDay(const Screen& screen);
    void onWin(const Screen& screen);
    void onDeath(const Screen& screen);
    void onBirthday(const Screen& screen);
    void onRelieved(const Screen& screen);
    void onSentHome(const Screen& screen);
    void onYes(const Screen& screen);
    void onName(const Screen& screen);
    void onEnter(const Screen& screen);

    void readStatus(const Screen& screen);
    void readPills(const Screen& screen, bool atPharmacy);
    void readFridge(const Screen& screen);
    int chooseMenu();
    int chooseTownPlace();
    int chooseFood() const;
    std::pair<int, int> nextPurchase();
    bool bingoWanted() const;
    bool reloadDue() const;
    bool saveDue() const;
    void startDay();

    struct PromptAnswer {
        std::string_view prompt;
        void (YearBotPlayer::*respond)(const Screen&);
    };
    static std::span<const PromptAnswer> answers();

    const YearBotOptions& options_;
    std::mt19937 random_;
    std::string loadName_;
    HeadlessFrontEnd* keys_ = nullptr;
    bool loading_ = false;

    BotKnowledge know_;
    BotDay day_;
    Place place_ = Place::Home;
    int pharmacyOffer_ = 0;
    int martItem_ = 0;
    int martQuantity_ = 0;
    bool martPending_ = false;
    bool savePending_ = false;
    bool exitAfterSave_ = false;
    bool exitingToReload_ = false;
    bool sawDeath_ = false;
    bool sawBirthday_ = false;

    bool bingoWhim_ = false;
    bool drinkVodka_ = false;

    long prompts_ = 0;
    int nights_ = 0;
    int turns_ = 0;
    int saves_ = 0;
    int saveFailures_ = 0;
    int bingoVisits_ = 0;
    int bingoWins_ = 0;
    int meals_ = 0;
};

}  // namespace wex::test_support
