#pragma once
// Ball templates made from a skin folder's template descriptions (resources/Balls/{skin}/{id}.json):
// the numbers and pose on the ball, the look drawn into its sprite. Made once per folder for the
// running engine and kept with it.
#include <map>
#include <string>
#include <vector>

#include "app/art/BallTemplateDescription.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace Zest {
class BallController;
}

namespace app::scene {

class BallTemplateFactory : public engine::Service {
public:
    // The templates of a folder, in ball-id order (the folder's natural order); empty when it has none.
    static std::vector<Zest::BallController*> Load(const std::string& folder);
    // One template (kept out of the live scene). The sprite is drawn only when a renderer runs.
    // With an id, a ball of a theme without marks also gets the colour mark of that id (a numeral), shown
    // while the player has colour marks on (see ColourMarks).
    static Zest::BallController* Make(const art::BallTemplateDescription& description,
                                      const std::string& name, int id = -1);

private:
    std::map<std::string, std::vector<engine::Handle<Zest::BallController>>> folders_;
};

}  // namespace app::scene
