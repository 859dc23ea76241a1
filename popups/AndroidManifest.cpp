/*
 * Loads an XML manifest into memory, lets callers change attributes on its nodes and writes the
 * result back over the same path. The constructor either finds both elements or throws, so the
 * other methods can rely on a root element. Edits stay in doc_ until Save, and the two public
 * nodes point into doc_, so they must not be used after the object is gone.
 */
#include "popups/AndroidManifest.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace Zest {

AndroidManifest::AndroidManifest(std::string path) : path_(std::move(path)) {
    if (!std::filesystem::is_regular_file(path_))
        throw std::runtime_error("Android manifest not found: " + path_);
    // The default flags drop the <?xml ...?> declaration; parse_declaration keeps the file's own
    // one, so that Save writes it back.
    const pugi::xml_parse_result result =
        doc_.load_file(path_.c_str(), pugi::parse_default | pugi::parse_declaration);
    if (!result)
        throw std::runtime_error("Android manifest " + path_ + " could not be read: " + result.description());
    ManifestElement = doc_.select_node("/manifest").node();
    if (!ManifestElement) throw std::runtime_error("Android manifest " + path_ + " has no /manifest element");
    ApplicationElement = doc_.select_node("/manifest/application").node();
    if (!ApplicationElement)
        throw std::runtime_error("Android manifest " + path_ + " has no /manifest/application element");
}

std::string AndroidManifest::AndroidPrefix() {
    // The prefix the file already binds to the namespace, else "android" declared on the root.
    for (pugi::xml_attribute a : ManifestElement.attributes()) {
        const std::string_view name = a.name();
        // Cutting the six characters of "xmlns:" leaves the prefix: "xmlns:a" bound to this
        // namespace gives "a".
        if (name.starts_with("xmlns:") && std::string_view(a.value()) == AndroidXmlNamespace)
            return std::string(name.substr(6));
    }
    // The next call finds this declaration in the loop above, so it is added once.
    ManifestElement.append_attribute("xmlns:android") = AndroidXmlNamespace;
    return "android";
}

void AndroidManifest::SetAttributeWithAndroidNamespace(pugi::xml_node element, const std::string& name,
                                                       const std::string& value) {
    // pugixml quietly ignores changes to an empty node, so without this check the attribute would
    // be lost unnoticed.
    if (!element) throw std::invalid_argument("No element to set android:" + name + " on");
    const std::string qualified = AndroidPrefix() + ":" + name;
    pugi::xml_attribute a = element.attribute(qualified.c_str());
    // An attribute already present is reused, so setting a name twice leaves one attribute with
    // the later value.
    if (!a) a = element.append_attribute(qualified.c_str());
    a.set_value(value.c_str());
}

void AndroidManifest::Save() {
    const std::string temporary = path_ + ".tmp";
    if (!doc_.save_file(temporary.c_str(), "    ", pugi::format_indent, pugi::encoding_utf8)) {
        std::remove(temporary.c_str());
        throw std::runtime_error("Android manifest could not be written: " + temporary);
    }
    std::error_code error;
    // The overload with an error code does not throw, which leaves room to delete the temporary
    // file before the failure is raised.
    std::filesystem::rename(temporary, path_, error);
    if (error) {
        std::remove(temporary.c_str());
        throw std::runtime_error("Android manifest could not be replaced: " + path_ + ": " + error.message());
    }
}

}  // namespace Zest
