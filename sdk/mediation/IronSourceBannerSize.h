#pragma once
// Banner sizes the SDK serves; only the standard one is used.
namespace sdk::mediation {

class IronSourceBannerSize {
public:
    // 320 x 50 points; drawn as a 50-pixel strip across the bottom of the output.
    static const IronSourceBannerSize BANNER;

    constexpr IronSourceBannerSize(int width, int height) : width_(width), height_(height) {}
    constexpr int Width() const { return width_; }
    constexpr int Height() const { return height_; }

private:
    int width_;
    int height_;
};

inline constexpr IronSourceBannerSize IronSourceBannerSize::BANNER{320, 50};

}  // namespace sdk::mediation
