// The year bot's errands: what to do next at home, in town, at the pharmacy and the mart.
#include <algorithm>

#include "core/screen.h"
#include "support/year_bot_player.h"
#include "support/year_bot_rules.h"
#include "support/year_bot_screen.h"

namespace wex::test_support {

using namespace bot;

bool YearBotPlayer::reloadDue() const {
    return options_.reloadEveryNights > 0 && nights_ > 0 &&
           nights_ % options_.reloadEveryNights == 0;
}

bool YearBotPlayer::saveDue() const {
    return options_.saveEveryNights > 0 && nights_ > 0 && nights_ % options_.saveEveryNights == 0;
}

bool YearBotPlayer::bingoWanted() const {
    return know_.daysSinceBingo >= kMustPlayBingo ||
           (bingoWhim_ && know_.daysSinceBingo >= 2 && know_.health >= 8);
}

int YearBotPlayer::chooseFood() const {
    for (int food : kFoodsByPreference) {
        if (know_.fridge[food - 1] > 0) return food;
    }
    return kLeaveKitchen;
}

int YearBotPlayer::chooseMenu() {
    if (!know_.statusKnown) return 1;
    if (know_.bathroom >= 1) return 4;
    if (!day_.townDone) return 7;
    if (know_.health < kFullHealth && (!know_.fridgeKnown || chooseFood() != kLeaveKitchen)) {
        return 3;
    }
    if (!day_.pastimeDone) {
        day_.pastimeDone = true;
        switch (day_.pastime) {
            case Pastime::LookAtPills:
            case Pastime::AskAboutPills:
                return 2;
            case Pastime::WatchTv:
                return 6;
            case Pastime::DrinkVodka:
                // Only with the energy pills to sober up on, or the night comes early.
                if (know_.pillsKnown && know_.energyPills >= 3 && know_.fridgeKnown &&
                    know_.fridge[kVodka - 1] > 0) {
                    drinkVodka_ = true;
                    return 3;
                }
                break;
            case Pastime::None:
                break;
        }
    }
    if (!day_.saveDone && (saveDue() || reloadDue())) {
        day_.saveDone = true;
        exitAfterSave_ = reloadDue();
        return 8;
    }
    return 5;
}

void YearBotPlayer::onKitchen(const Screen& screen) {
    readFridge(screen);
    if (drinkVodka_ && know_.fridge[kVodka - 1] > 0) {
        drinkVodka_ = false;
        know_.statusKnown = false;
        know_.energyPills -= 3;  // she sobers up with them next turn
        --know_.fridge[kVodka - 1];
        answerNumber(kVodka);
        return;
    }
    const int food = chooseFood();
    if (know_.health >= kFullHealth || food == kLeaveKitchen) {
        answerNumber(kLeaveKitchen);
        return;
    }
    --know_.fridge[food - 1];
    know_.statusKnown = false;
    ++meals_;
    answerNumber(food);
}

void YearBotPlayer::onTown(const Screen&) {
    answerNumber(chooseTownPlace());
}

int YearBotPlayer::chooseTownPlace() {
    place_ = Place::Home;
    if (!know_.moneyKnown) {
        day_.townDone = true;
        know_.statusKnown = false;
        return 5;
    }
    const bool wantsBingo = bingoWanted() && !day_.bingoDone;
    // Too weak to play: a visit with empty pockets still counts as bingo and costs nothing.
    if (wantsBingo && know_.money < kBingoFee && know_.health < 6) {
        day_.bingoDone = true;
        ++bingoVisits_;
        place_ = Place::Bingo;
        return 4;
    }
    if (!day_.welfareTried) {
        place_ = Place::Welfare;
        return 2;
    }
    if (!day_.pharmacyDone) {
        place_ = Place::Pharmacy;
        return 1;
    }
    if (!day_.martDone) {
        place_ = Place::Mart;
        return 3;
    }
    if (wantsBingo) {
        day_.bingoDone = true;
        ++bingoVisits_;
        know_.moneyKnown = false;
        know_.pillsKnown = false;
        place_ = Place::Bingo;
        return 4;
    }
    day_.townDone = true;
    know_.statusKnown = false;
    return 5;
}

void YearBotPlayer::onPharmacy(const Screen& screen) {
    readPills(screen, true);
    if (know_.pillsKnown && know_.moneyKnown) {
        for (const PillNeed& need : kPillNeeds) {
            if (know_.*need.count < need.keepAtLeast && know_.money >= need.price) {
                pharmacyOffer_ = need.offer;
                answerNumber(need.offer);
                return;
            }
        }
    }
    day_.pharmacyDone = true;
    answerNumber(kLeavePharmacy);
}

void YearBotPlayer::onMart(const Screen&) {
    if (martPending_) {
        // Straight back to the goods: the mart said she cannot pay.
        martPending_ = false;
        know_.moneyKnown = false;
        day_.martDone = true;
        answerNumber(kLeaveMart);
        return;
    }
    const auto [item, quantity] = nextPurchase();
    if (quantity <= 0) {
        day_.martDone = true;
        answerNumber(kLeaveMart);
        return;
    }
    martItem_ = item;
    martQuantity_ = quantity;
    martPending_ = true;
    answerNumber(item);
}

// Now and then a treat, then the health drinks she needs; on a bingo day every dollar
// but one game's fee goes into drinks, so the hall cannot take more than it should.

// Now and then a treat, then the health drinks she needs; on a bingo day every dollar
// but one game's fee goes into drinks, so the hall cannot take more than it should.
std::pair<int, int> YearBotPlayer::nextPurchase() {
    while (day_.martStep < 2) {
        const int step = day_.martStep++;
        if (step == 0) {
            if (random_() % 6 == 0 && know_.money >= kDrinkPrice) {
                return {kTreats[random_() % kTreats.size()], 1};
            }
            continue;
        }
        int quantity = 0;
        if (bingoWanted() && !day_.bingoDone && know_.health >= 4) {
            quantity = (know_.money - kBingoFee) / kDrinkPrice;
        } else {
            const int wanted = kFullHealth - know_.health + 3 - know_.fridge[kHealthDrinks - 1];
            quantity = std::min(know_.money / kDrinkPrice, wanted);
        }
        if (quantity > 0) return {kHealthDrinks, quantity};
    }
    return {0, 0};
}

void YearBotPlayer::onQuantity(const Screen&) {
    answerNumber(martQuantity_);
}

void YearBotPlayer::onPressEnter(const Screen& screen) {
    switch (place_) {
        case Place::Welfare:
            day_.welfareTried = true;
            if (findRow(screen, "HERE IS YOUR 25 DOLLARS FOR THE DAY") != 0) know_.money += 25;
            break;
        case Place::Pharmacy:
            if (findRow(screen, "HERE YOU ARE,") != 0) {
                know_.money -= pharmacyPrice(pharmacyOffer_);
            } else {
                know_.moneyKnown = false;
            }
            break;
        case Place::Mart:
            if (martPending_) {
                martPending_ = false;
                know_.money -= martQuantity_ * kDrinkPrice;
                know_.fridge[martItem_ - 1] += martQuantity_;
            }
            break;
        default:
            break;
    }
    onEnter(screen);
}

}  // namespace wex::test_support
