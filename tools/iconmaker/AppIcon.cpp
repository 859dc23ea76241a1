#include "tools/iconmaker/AppIcon.h"

#include <cairo.h>

#include "app/art/BallArt.h"
#include "app/art/BallSkins.h"
#include "app/art/Palette.h"
#include "app/art/TubeArt.h"
#include "engine/render/CairoArt.h"

namespace tools::iconmaker {

namespace {

using app::art::BallArt;
using app::art::BallSkins;
using app::art::Palette;
using app::art::TubeArt;
using engine::CairoArt;

// The tile leaves a thin transparent margin, as desktop icons do.
constexpr float Margin = 0.03f;
constexpr float CornerRadius = 0.2f;
// Icon units per tube unit: four slots, the round bottom and the rim fill most of the height.
constexpr float TubeScale = 0.2f;

// Tube geometry in tube units, the way a box of the board lays it out (y up from the box's origin).
const app::art::BallTemplateDescription& Ball() {
    static const auto description = BallSkins::Describe(0, 0);
    return description;
}
float PipeHeight() {
    return Ball().BallDistance * AppIcon::Balls;
}
float TubeTop() {
    return TubeArt::BottomHeight + PipeHeight();
}
// The tube's bottom in icon units, so that the tube with its rim sits in the middle.
float TubeBase() {
    const float height = (TubeTop() + TubeArt::RimHeight / 2) * TubeScale;
    return 0.5f + height / 2;
}
// A point of the tube's space (x from its axis, y up from its bottom) in icon units.
engine::Vector2 ToIcon(float x, float y) {
    return {0.5f + x * TubeScale, TubeBase() - y * TubeScale};
}

// Paints a tube part with its top left corner at `topLeft` (icon units), stretched vertically by
// `stretch`.
void PaintPart(cairo_t* cr, TubeArt::Part part, engine::Vector2 topLeft, float stretch = 1) {
    cairo_save(cr);
    cairo_translate(cr, topLeft.x, topLeft.y);
    cairo_scale(cr, TubeScale, TubeScale * stretch);
    TubeArt::Paint(cr, part);
    cairo_restore(cr);
}

float SlotCenter(int slot) {
    return Ball().BallStartY + Ball().BallHeight * float(slot);
}

float BallSide() {
    return Ball().LocalScale.x * TubeScale;
}

}  // namespace

void AppIcon::Paint(cairo_t* cr) {
    const float side = 1 - 2 * Margin;
    CairoArt::RoundedRectangle(cr, {Margin, Margin, side, side}, CornerRadius);
    CairoArt::FillLinear(cr, {0.5f, Margin}, {0.5f, 1 - Margin}, Palette::BackgroundTop,
                         Palette::BackgroundBottom);

    const float half = TubeArt::Width / 2;
    PaintPart(cr, TubeArt::Part::Bottom, ToIcon(-half, TubeArt::BottomHeight));
    PaintPart(cr, TubeArt::Part::Body, ToIcon(-half, TubeTop()), PipeHeight());
    for (int slot = 0; slot < Balls; ++slot) {
        const engine::Vector2 center = ToIcon(0, SlotCenter(slot));
        cairo_save(cr);
        cairo_translate(cr, center.x - BallSide() / 2, center.y - BallSide() / 2);
        cairo_scale(cr, BallSide(), BallSide());
        BallArt::Paint(cr, BallSkins::Describe(0, BallIds[size_t(slot)]).Look);
        cairo_restore(cr);
    }
    // The glass's light and the lip go over the balls, as on the board.
    PaintPart(cr, TubeArt::Part::Highlight, ToIcon(-half, TubeTop()), PipeHeight());
    PaintPart(cr, TubeArt::Part::Rim, ToIcon(-TubeArt::RimWidth / 2, TubeTop() + TubeArt::RimHeight / 2));
}

engine::Vector2 AppIcon::BallColorPoint(int slot) {
    const engine::Vector2 center = ToIcon(0, SlotCenter(slot));
    return {center.x - BallSide() / 2 + BallArt::ColorSamplePoint.x * BallSide(),
            center.y - BallSide() / 2 + BallArt::ColorSamplePoint.y * BallSide()};
}

bool AppIcon::WritePng(const std::string& file, int size, std::string* error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size, size);
    Paint(cr);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace tools::iconmaker
