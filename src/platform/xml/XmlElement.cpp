/*
 * Wraps a raw pugixml node together with a shared pointer to its tree, and turns each call into a
 * pugixml lookup on that node. Elements returned from here carry the same tree pointer, so changes
 * made through one handle show in the others and in the document's ToString. The string views
 * given out point into the tree, so they last only while some handle or document keeps it alive.
 */
#include "platform/xml/XmlElement.h"

#include <cstdint>
#include <string>

#include "platform/xml/XmlTree.h"

namespace sluice {
namespace {

pugi::xml_node Node(pugi::xml_node_struct* n) {
    return pugi::xml_node(n);
}

}  // namespace

std::string_view XmlElement::name() const {
    return node_ ? Node(node_).name() : std::string_view();
}

int XmlElement::line() const {
    // pugixml gives -1 as the offset of an element made in code, which LineOf turns into 0.
    return node_ ? tree_->LineOf(Node(node_).offset_debug()) : 0;
}

int XmlElement::AttributeLine(std::string_view name) const {
    if (!node_) return 0;
    const pugi::xml_node n = Node(node_);
    const std::ptrdiff_t start = n.offset_debug();
    // pugixml wants a null-terminated name, which a string_view doesn't promise, hence the copy
    // here and in the other lookups.
    const std::string key(name);
    const pugi::xml_attribute a = n.attribute(key.c_str());
    if (!a || start < 0) return line();
    // Names read from the text point into the parsed copy of it, after the element's own name.
    const auto at = reinterpret_cast<std::uintptr_t>(a.name());
    const auto from = reinterpret_cast<std::uintptr_t>(n.name());
    // A name set in code lives in other memory and may lie below the element's name; the unsigned
    // subtraction that follows would then wrap round.
    if (at <= from) return line();
    // With the element's name at offset 1 and the attribute's name 10 bytes after it, the
    // attribute is at offset 11 of the source.
    const std::uintptr_t offset = static_cast<std::uintptr_t>(start) + (at - from);
    if (offset >= tree_->textSize) return line();
    return tree_->LineOf(static_cast<std::ptrdiff_t>(offset));
}

XmlElement XmlElement::Child(std::string_view name) const {
    if (!node_) return {};
    const std::string key(name);
    pugi::xml_node c = Node(node_).child(key.c_str());
    return c ? XmlElement(tree_, c.internal_object()) : XmlElement();
}

std::vector<XmlElement> XmlElement::Children() const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    // pugixml lists text and comments as children too, so the node type is checked.
    for (pugi::xml_node c : Node(node_).children())
        if (c.type() == pugi::node_element) out.push_back(XmlElement(tree_, c.internal_object()));
    return out;
}

bool XmlElement::HasAttribute(std::string_view name) const {
    return Attribute(name).has_value();
}

std::optional<std::string_view> XmlElement::Attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    const std::string key(name);
    pugi::xml_attribute a = Node(node_).attribute(key.c_str());
    if (!a) return std::nullopt;
    return std::string_view(a.value());
}

std::vector<std::pair<std::string_view, std::string_view>> XmlElement::Attributes() const {
    std::vector<std::pair<std::string_view, std::string_view>> out;
    if (!node_) return out;
    for (pugi::xml_attribute a : Node(node_).attributes()) out.emplace_back(a.name(), a.value());
    return out;
}

bool XmlElement::SetAttribute(std::string_view name, std::string_view value) {
    if (!node_ || name.empty()) return false;
    const std::string key(name), text(value);
    pugi::xml_node n = Node(node_);
    pugi::xml_attribute a = n.attribute(key.c_str());
    // A new attribute goes after the existing ones, so their order is kept; an existing one
    // changes its value in place.
    if (!a) a = n.append_attribute(key.c_str());
    return a && a.set_value(text.c_str());
}

XmlElement XmlElement::AppendChild(std::string_view name) {
    if (!node_ || name.empty()) return {};
    const std::string key(name);
    pugi::xml_node c = Node(node_).append_child(key.c_str());
    return c ? XmlElement(tree_, c.internal_object()) : XmlElement();
}

}  // namespace sluice
