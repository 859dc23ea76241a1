#pragma once
// A line or paragraph of text, rasterised with SDL2_ttf at the pixel scale of its canvas so that it
// stays sharp. The rasterised texture is kept until the text, its size or its style changes; colour
// and opacity are applied when drawing, so fading and recolouring cost nothing.
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };

class Text : public Script<Text, Graphic> {
public:
    Text();

    std::string text;
    // A font file; empty for the font library's default (its bold variant for bold styles).
    std::string font;
    int fontSize = 40;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Wrap breaks lines at the rectangle's width; Overflow only at line breaks.
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;

    // A soft drop shadow under the glyphs.
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vector2 shadowDistance{3, -3};
    float shadowSoftness = 4;  // blur radius, canvas units

    // How often this text was rasterised, and all texts together (tests, benchmarks).
    int rasterizations() const { return rasterizations_; }
    static long long totalRasterizations();

    // Size of the rasterised text in canvas units (zero before it was first drawn).
    Vector2 renderedSize() const { return renderedSize_; }

protected:
    void Draw(CanvasPainter& painter) override;
    bool HashContent(StateHash& h) const override;

private:
    struct Key {
        std::string text, font;
        int pixelSize = 0;
        FontStyle style = FontStyle::Normal;
        int wrap = 0;
        int column = 0;  // horizontal alignment of wrapped lines
        int blur = -1;   // shadow blur in pixels; -1 without shadow
        bool operator==(const Key&) const = default;
    };
    bool Matches(const std::string& fontPath, int pixelSize, int wrap, int column, int blur) const;
    void Rasterize(const std::string& fontPath, int pixelSize, int wrap, int column, int blur);

    Key key_;
    bool rasterized_ = false;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Texture> shadowTexture_;
    int shadowPad_ = 0;
    Vector2 renderedSize_;
    int rasterizations_ = 0;
};

}  // namespace engine
