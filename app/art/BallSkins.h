#pragma once
// The shipped ball skins: one theme each, twelve ball ids per skin. The files under resources/Balls
// are written from here by the skingen tool, so the catalogue and the files cannot drift apart.
#include <string>

#include "app/art/BallTemplateDescription.h"

namespace app::art {

class BallSkins {
public:
    static constexpr int SkinCount = 12;
    static constexpr int BallsPerSkin = 12;

    // The theme of a skin, one of BallLook::Styles().
    static const std::string& Style(int skin);
    // The description of ball `id` of `skin`; throws std::out_of_range outside the catalogue.
    static BallTemplateDescription Describe(int skin, int id);
    // The resource path without extension, "Balls/3/7".
    static std::string ResourcePath(int skin, int id);
};

}  // namespace app::art
