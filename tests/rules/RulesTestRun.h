#pragma once
// The rules on their own: a headless app run without a scene, the publisher's ads layer over the mediation
// stand-in (quick full loads), a settings file of its own, and what the ledger holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/Ledger.h"
#include "progress/PlayerProgress.h"
#include "tests/zest/ads/AdsTestRun.h"

namespace rules_test {

class RulesTestRun : public zest_test::AdsTestRun {
protected:
    RulesTestRun() { InitAds(); }

    // The ledger's entries since the carried row: "reason amount" each, oldest first.
    static std::vector<std::string> Paid(Zest::Ledger::Balance balance) {
        std::vector<std::string> paid;
        for (const auto& e : Zest::Ledger::Entries(balance))
            if (e.reason != Zest::Ledger::CARRIED) paid.push_back(e.reason + " " + std::to_string(e.amount));
        return paid;
    }
    static std::vector<std::string> PaidCoins() { return Paid(Zest::Ledger::Balance::Coins); }
    static std::vector<std::string> PaidKeys() { return Paid(Zest::Ledger::Balance::Keys); }

    // The stored balances equal their ledgers.
    static void ExpectLedgerMatches() {
        EXPECT_EQ(Zest::Ledger::Total(Zest::Ledger::Balance::Coins), Zest::PlayerProgress::Gem());
        EXPECT_EQ(Zest::Ledger::Total(Zest::Ledger::Balance::Keys),
                  Zest::PlayerProgress::ChestTreasureKeys());
    }
};

}  // namespace rules_test
