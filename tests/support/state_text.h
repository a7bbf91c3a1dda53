/*
 * Turns a GameState into text, with the fields written out by hand in a fixed order, so a failed
 * comparison shows which value differs. A field added to GameState needs a line here too, or a
 * difference in it goes unnoticed.
 */
#pragma once

#include <sstream>
#include <string>

#include "core/game_state.h"

namespace wex::test_support {

// Every field, one "name=value" line each, so two states compare in one assertion.
inline std::string describe(const GameState& state) {
    std::ostringstream out;
    // Nine significant digits tell any two different floats apart; the default six would print
    // 1000000 and 1000001 both as 1e+06.
    out.precision(9);
    out << "health=" << state.health << "\n";
    out << "messFlag=" << state.messFlag << "\n";
    out << "napFlag=" << state.napFlag << "\n";
    out << "money=" << state.money << "\n";
    out << "energyPills=" << state.energyPills << "\n";
    out << "bakingSoda=" << state.bakingSoda << "\n";
    out << "crackPills=" << state.crackPills << "\n";
    out << "vodka=" << state.vodka << "\n";
    out << "healthDrinks=" << state.healthDrinks << "\n";
    out << "welfareDue=" << state.welfareDue << "\n";
    out << "meat=" << state.meat << "\n";
    out << "buttPlugPills=" << state.buttPlugPills << "\n";
    out << "happyPills=" << state.happyPills << "\n";
    out << "milk=" << state.milk << "\n";
    out << "cheese=" << state.cheese << "\n";
    out << "bread=" << state.bread << "\n";
    out << "greenStuff=" << state.greenStuff << "\n";
    out << "mayonnaise=" << state.mayonnaise << "\n";
    out << "daysSinceBingo=" << state.daysSinceBingo << "\n";
    out << "daysOld=" << state.daysOld << "\n";
    out << "bathroom=" << state.bathroom << "\n";
    // The fields from here on are absent from kRecordFields, so savedNumbers leaves them out.
    out << "playerName=" << state.playerName << "\n";
    out << "bathroomStatus=" << state.bathroomStatus << "\n";
    out << "healthStatus=" << state.healthStatus << "\n";
    out << "addictionPenalty=" << state.addictionPenalty << "\n";
    out << "drunkFlag=" << state.drunkFlag << "\n";
    return out.str();
}

}  // namespace wex::test_support
