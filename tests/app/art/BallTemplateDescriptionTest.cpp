/*
 * Checks the ball descriptions on disk against the code that generates them, and the parser
 * against good and broken text. The first test loads each skin's files through Shipped, compares
 * them with what BallSkins::Describe gives, then compares the looks in pairs, using LabDistance
 * where no mark tells two balls apart. The second test needs no files: it parses one complete
 * description held in a string, then damages a copy of it in one place per case and looks for the
 * expected words in the exception's message.
 */
#include "app/art/BallTemplateDescription.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "app/ProductInfo.h"
#include "app/art/BallArt.h"
#include "app/art/BallSkins.h"
#include "engine/platform/Application.h"
#include "engine/storage/Resources.h"

using app::art::BallArt;
using app::art::BallLook;
using app::art::BallSkins;
using app::art::BallTemplateDescription;
using engine::Color;
using engine::Resources;

namespace {

// CIE L*a*b* distance of two sRGB colours: about 2 is just noticeable, 15 is plainly different.
double LabDistance(Color a, Color b) {
    // Goes from sRGB to linear light, then to XYZ divided by the white point, then to L*a*b*.
    // White has y = 1, so f(y) = 1 and L = 116 - 16 = 100, while x and z also come out near 1 and
    // leave a and b near 0.
    auto lab = [](Color c, double out[3]) {
        auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        double r = lin(c.r), g = lin(c.g), bl = lin(c.b);
        double x = (0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047;
        double y = 0.2126 * r + 0.7152 * g + 0.0722 * bl;
        double z = (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883;
        // The straight branch covers very dark colours: black gives f(0) = 16/116, which makes L
        // exactly 0.
        auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        out[0] = 116 * f(y) - 16;
        out[1] = 500 * (f(x) - f(y));
        out[2] = 200 * (f(y) - f(z));
    };
    double p[3], q[3];
    lab(a, p);
    lab(b, q);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

// A missing file throws just as a malformed one does, so the caller's single ASSERT_NO_THROW
// covers both.
BallTemplateDescription Shipped(int skin, int id) {
    const std::string path = BallSkins::ResourcePath(skin, id);
    auto text = Resources::LoadText(path);
    if (!text) throw std::runtime_error("missing " + path);
    return BallTemplateDescription::Parse(*text, path);
}

}  // namespace

// Every shipped skin folder holds twelve descriptions, in id order, each exactly what the catalogue
// (and so the generator) makes, with a look per id that can be told apart from the others.
TEST(ArtBallTemplates, ShippedDescriptionsParseAndLooksAreDistinctPerSkin) {
    engine::Application::SetInfo(app::ProductInfo());  // the shipped folder, found as the program finds it
    for (int skin = 0; skin < BallSkins::SkinCount; ++skin) {
        const auto paths = Resources::LoadAllPaths("Balls/" + std::to_string(skin));
        // Fatal, because the loop below indexes paths by id and would read past the end of a
        // shorter list.
        ASSERT_EQ(paths.size(), std::size_t(BallSkins::BallsPerSkin)) << "skin " << skin;
        std::vector<BallTemplateDescription> skinBalls;
        for (int id = 0; id < BallSkins::BallsPerSkin; ++id) {
            ASSERT_EQ(paths[std::size_t(id)], BallSkins::ResourcePath(skin, id));
            BallTemplateDescription d;
            ASSERT_NO_THROW(d = Shipped(skin, id)) << BallSkins::ResourcePath(skin, id);
            // Both sides are written by ToText, so the values are compared and not the spacing of
            // the file.
            EXPECT_EQ(d.ToText(), BallSkins::Describe(skin, id).ToText()) << "regenerate with skingen";
            EXPECT_EQ(d.Look.style, BallSkins::Style(skin));
            // Geometry that fits a capacity-5 tube: slots and pipe in step, balls a little smaller.
            EXPECT_FLOAT_EQ(d.BallHeight, d.BallDistance);
            // Balls fill most of a slot without touching their neighbours.
            EXPECT_GT(d.LocalScale.y * 2 * BallArt::Radius, 0.8f * d.BallHeight);
            // With the check above, a slot of height 1 needs a ball diameter over 0.8 and under 1.
            EXPECT_LT(d.LocalScale.y * 2 * BallArt::Radius, d.BallHeight);
            skinBalls.push_back(d);
        }
        std::set<std::string> symbols;
        // The set drops repeats, so its size equals the number of balls only when no two share a
        // symbol name.
        for (const auto& d : skinBalls) symbols.insert(d.Look.SymbolName());
        // The first ball decides for the whole skin. Without a mark there, the pairs below have to
        // differ by colour.
        const bool marked = skinBalls[0].Look.symbol != BallLook::Symbol::None;
        if (marked) {
            EXPECT_EQ(symbols.size(), skinBalls.size()) << "skin " << skin << ": a mark per id";
        }
        for (std::size_t i = 0; i < skinBalls.size(); ++i) {
            // Starting at i + 1 visits each pair once and never compares a ball with itself.
            for (std::size_t j = i + 1; j < skinBalls.size(); ++j) {
                const auto& a = skinBalls[i].Look;
                const auto& b = skinBalls[j].Look;
                EXPECT_FALSE(a == b);
                // Colour blind players rely on the mark; everyone else on the colour.
                const bool distinctMark =
                    a.symbol != BallLook::Symbol::None && a.SymbolName() != b.SymbolName();
                EXPECT_TRUE(distinctMark || LabDistance(a.color, b.color) >= 15)
                    << "skin " << skin << ": ids " << i << " and " << j << " look alike ("
                    << BallLook::ToHex(a.color) << ", " << BallLook::ToHex(b.color) << ")";
            }
        }
    }
    // The twelve skins are twelve different themes.
    std::set<std::string> styles;
    for (int skin = 0; skin < BallSkins::SkinCount; ++skin) styles.insert(BallSkins::Style(skin));
    EXPECT_EQ(styles.size(), std::size_t(BallSkins::SkinCount));
}

TEST(ArtBallTemplates, ReadsEveryFieldAndRejectsBrokenDescriptionsByName) {
    // The three single numbers differ from one another, so a value read into the wrong field shows
    // up. The cases below search this text for exact fragments, so changing its spacing or values
    // means changing them too.
    const std::string good = R"({
        "BallHeight": 0.9, "BallStartY": 0.4, "BallDistance": 0.8,
        "RotateAxis": [0, 0, 15], "ScaleAxis": [0.05, 0.05, 0.05],
        "LocalRotation": [10, 20, 30], "LocalScale": [0.7, 0.75, 0.8],
        "Look": {"style": "shape", "color": "#1e88E5", "accent": "#FFFFFF", "symbol": "moon"}})";
    const auto d = BallTemplateDescription::Parse(good, "Balls/x/0");
    EXPECT_FLOAT_EQ(d.BallHeight, 0.9f);
    EXPECT_FLOAT_EQ(d.BallStartY, 0.4f);
    EXPECT_FLOAT_EQ(d.BallDistance, 0.8f);
    EXPECT_EQ(d.RotateAxis, engine::Vector3(0, 0, 15));
    EXPECT_EQ(d.ScaleAxis, engine::Vector3(0.05f, 0.05f, 0.05f));
    EXPECT_EQ(d.LocalRotation, engine::Vector3(10, 20, 30));
    EXPECT_EQ(d.LocalScale, engine::Vector3(0.7f, 0.75f, 0.8f));
    // The text mixes upper and lower case in its hex digits, and both must be read.
    EXPECT_EQ(d.Look.color, Color::FromHex(0x1E88E5));
    EXPECT_EQ(d.Look.symbol, BallLook::Symbol::Shape);
    EXPECT_EQ(d.Look.shape, app::art::BallShape::Moon);
    EXPECT_EQ(d.Look.variant, 0);
    // Written back and read again, nothing changes.
    EXPECT_EQ(BallTemplateDescription::Parse(d.ToText()).ToText(), d.ToText());
    // A symbol made of digits is read as a number, and two digits show that the whole string
    // counts.
    EXPECT_EQ(BallTemplateDescription::Parse(R"({"BallHeight": 1, "BallStartY": 0, "BallDistance": 1,
        "RotateAxis": [0,0,0], "ScaleAxis": [0,0,0], "LocalRotation": [0,0,0], "LocalScale": [1,1,1],
        "Look": {"style": "numeral", "color": "#000000", "accent": "#FFFFFF", "symbol": "12"}})")
                  .Look.numeral,
              12);

    // The first occurrence of `from` is replaced by `to`, and `named` must then appear in the
    // error. Where a key is removed its comma goes too, so the text stays valid JSON and fails for
    // the missing key, not for its syntax.
    struct Case {
        std::string from, to, named;
    } cases[] = {
        {R"("BallHeight": 0.9,)", "", "\"BallHeight\" is missing"},
        {R"("BallDistance": 0.8)", R"("BallDistance": 0)", "\"BallDistance\" must be above 0"},
        {R"("BallStartY": 0.4)", R"("BallStartY": "low")", "\"BallStartY\" must be a number"},
        {"[0, 0, 15]", "[0, 15]", "\"RotateAxis\" must be a list of three numbers"},
        {"#1e88E5", "#1E88G5", "\"#1E88G5\" is not a colour"},
        {"moon", "comet", "unknown symbol \"comet\""},
        {"\"shape\"", "\"velvet\"", "unknown style \"velvet\""},
        {"\"accent\": \"#FFFFFF\",", "", "\"accent\" is missing"},
        {"}}", "}", "not valid JSON"},
    };
    // Each case starts from a fresh copy, so it holds one fault only.
    for (const auto& c : cases) {
        std::string text = good;
        auto at = text.find(c.from);
        // Stops on a fragment that no longer occurs in the good text, since replace would throw
        // out_of_range at npos.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        try {
            BallTemplateDescription::Parse(text, "Balls/x/0");
            // Reached only when Parse returns normally; without it, a wrongly accepted text would
            // pass unnoticed.
            ADD_FAILURE() << "accepted: " << c.named;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // The message must also carry the source name given to Parse, so that a bad file can
            // be found.
            EXPECT_NE(message.find("Balls/x/0"), std::string::npos) << message;
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
        }
    }
}
