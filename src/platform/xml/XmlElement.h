#pragma once
// One element of an XmlDocument: name, attributes in order, child elements in order, and
// the line it starts on in the text it was read from. A default-constructed element is
// invalid; every lookup on an invalid element finds nothing. Names are case-sensitive.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace sluice {

namespace detail {
struct XmlTree;
}

class XmlElement {
  public:
    XmlElement() = default;

    bool valid() const { return node_ != nullptr; }
    explicit operator bool() const { return valid(); }
    std::string_view name() const;
    // 1-based line of the element's start tag; 0 when unknown (built in code, not read).
    int line() const;
    // 1-based line where the attribute of that name is written (a start tag may span several
    // lines); the element's line when the attribute is absent or was set in code.
    int AttributeLine(std::string_view name) const;

    // The first child element of that name; invalid when none.
    XmlElement Child(std::string_view name) const;
    // The child elements, in document order.
    std::vector<XmlElement> Children() const;

    bool HasAttribute(std::string_view name) const;
    // The attribute's value as written (entities decoded); nothing when absent.
    std::optional<std::string_view> Attribute(std::string_view name) const;
    // Every attribute as (name, value), in document order.
    std::vector<std::pair<std::string_view, std::string_view>> Attributes() const;

    // Sets (adding if missing) an attribute; false on an invalid element.
    bool SetAttribute(std::string_view name, std::string_view value);
    // Appends a new last child element; invalid on an invalid element.
    XmlElement AppendChild(std::string_view name);

    bool operator==(const XmlElement& o) const { return node_ == o.node_; }

  private:
    friend class XmlDocument;
    XmlElement(std::shared_ptr<detail::XmlTree> tree, pugi::xml_node_struct* node)
        : tree_(std::move(tree)), node_(node) {}
    std::shared_ptr<detail::XmlTree> tree_;
    pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace sluice
