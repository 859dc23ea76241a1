#pragma once
// Build-time helper that edits an Android manifest file: load, set attributes in the android namespace,
// save back indented as UTF-8 without a byte-order mark. Who uses it: the editor side of an Android build,
// which this program does not have; nothing in the game, the tools or the packaging calls it. It stays
// here with the popups it came with, built and tested (tests/popups), for that build step.
#include <string>

#include <pugixml.hpp>

namespace Zest {

class AndroidManifest {
public:
    static constexpr const char* AndroidXmlNamespace = "http://schemas.android.com/apk/res/android";

    // Raises std::runtime_error naming the file when it cannot be read or parsed, or lacks the
    // "/manifest" or "/manifest/application" element.
    explicit AndroidManifest(std::string path);

    pugi::xml_node ManifestElement;
    pugi::xml_node ApplicationElement;

    // Sets android:<name>; the namespace is declared on the root when it is not yet.
    void SetAttributeWithAndroidNamespace(pugi::xml_node element, const std::string& name,
                                          const std::string& value);
    // Writes through a temporary file beside it and a rename, so a failed write leaves the old file whole.
    // Raises std::runtime_error when the file cannot be written.
    void Save();

    const std::string& path() const { return path_; }

private:
    std::string AndroidPrefix();

    std::string path_;
    pugi::xml_document doc_;
};

}  // namespace Zest
