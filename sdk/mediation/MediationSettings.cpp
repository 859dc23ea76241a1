/*
 * Turns the comma-separated text form into a settings struct and throws at the first part it
 * cannot read. Parse splits the text into key=value items, checks numbers against a range and
 * hands show lists to Shows, which reads every entry with ParseShow. Outcome names are matched
 * through OutcomeName, so reading and printing share one spelling. No state is kept between calls.
 */
#include "sdk/mediation/MediationSettings.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace sdk::mediation {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The parts are views into `text` and must not outlive its buffer. Empty parts are kept: "a,,b"
// gives "a", "" and "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t at = text.find(separator, start);
        parts.push_back(Trim(text.substr(start, at == std::string_view::npos ? at : at - start)));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

[[noreturn]] void Fail(std::string_view what) {
    throw std::invalid_argument("--ads: cannot read \"" + std::string(what) + "\"");
}

double Number(std::string_view key, std::string_view value, double min, double max) {
    double out = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), out);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "3s". The isfinite check is needed because "nan" would pass both range comparisons.
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || !std::isfinite(out) ||
        out < min || out > max)
        Fail(std::string(key) + "=" + std::string(value));
    return out;
}

std::deque<ScriptedShow> Shows(std::string_view value) {
    std::deque<ScriptedShow> shows;
    for (std::string_view part : Split(value, '|')) shows.push_back(MediationSettings::ParseShow(part));
    return shows;
}

}  // namespace

ScriptedShow MediationSettings::ParseShow(std::string_view text) {
    ScriptedShow show;
    std::string_view name = Trim(text);
    // "failed + click" is cut at the first plus into "failed" and "click"; any other suffix
    // throws.
    if (auto plus = name.find('+'); plus != std::string_view::npos) {
        if (Trim(name.substr(plus + 1)) != "click") Fail(text);
        show.click = true;
        name = Trim(name.substr(0, plus));
    }
    for (ShowOutcome outcome : {ShowOutcome::Watched, ShowOutcome::Closed, ShowOutcome::Failed,
                                ShowOutcome::Silent, ShowOutcome::Late}) {
        if (name == OutcomeName(outcome)) {
            show.outcome = outcome;
            return show;
        }
    }
    Fail(text);
}

MediationSettings MediationSettings::Parse(std::string_view text, MediationSettings base) {
    MediationSettings s = std::move(base);
    // Without this check Split would return one empty item for blank text, and that item would
    // throw for lack of an equals sign.
    if (Trim(text).empty()) return s;
    // Items apply from left to right, so a repeated key ends with its last value, and keys left
    // out keep what `base` had.
    for (std::string_view item : Split(text, ',')) {
        auto eq = item.find('=');
        if (eq == std::string_view::npos) Fail(item);
        std::string_view key = Trim(item.substr(0, eq));
        std::string_view value = Trim(item.substr(eq + 1));
        if (key == "fill") {
            s.fill = Number(key, value, 0, 1);
        } else if (key == "latency") {
            s.latency = Number(key, value, 0, 3600);
        } else if (key == "close") {
            s.interstitialCloseDelay = Number(key, value, 0, 3600);
        } else if (key == "video") {
            s.rewardedDuration = Number(key, value, 0, 3600);
        } else if (key == "late") {
            s.lateRewardDelay = Number(key, value, 0, 3600);
        } else if (key == "auto") {
            if (value != "on" && value != "off") Fail(item);
            s.autoComplete = value == "on";
        } else if (key == "next") {
            // Replaces both lists, so a later item can still override one of them:
            // "next=closed,rewarded=late" leaves interstitials closed and rewarded videos late.
            s.interstitialShows = Shows(value);
            s.rewardedShows = s.interstitialShows;
        } else if (key == "interstitial") {
            s.interstitialShows = Shows(value);
        } else if (key == "rewarded") {
            s.rewardedShows = Shows(value);
        } else {
            Fail(item);
        }
    }
    return s;
}

MediationSettings MediationSettings::Parse(std::string_view text) {
    return Parse(text, MediationSettings{});
}

const char* MediationSettings::OutcomeName(ShowOutcome outcome) {
    switch (outcome) {
        case ShowOutcome::Watched:
            return "watched";
        case ShowOutcome::Closed:
            return "closed";
        case ShowOutcome::Failed:
            return "failed";
        case ShowOutcome::Silent:
            return "silent";
        case ShowOutcome::Late:
            return "late";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "watched";
}

}  // namespace sdk::mediation
