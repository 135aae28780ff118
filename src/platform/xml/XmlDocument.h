#pragma once
// XML documents read from memory (pugixml underneath; callers never see it). A document
// owns its tree; XmlElement handles keep the tree alive, so an element stays valid after its
// document object is gone. Only elements and their attributes are exposed; text, comments
// and processing instructions are skipped. No DTD or external entity is ever loaded.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/xml/XmlElement.h"

namespace sluice {

struct XmlError {
    std::string message;     // what the parser found wrong
    std::size_t offset = 0;  // byte offset in the text where it stopped
    int line = 0;            // 1-based line and column of that offset
    int column = 0;
};

class XmlDocument {
  public:
    XmlDocument();  // an empty document: no root
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // Parses text. On failure the document is empty and error (if given) says why and where;
    // a text without any element fails too.
    bool Load(std::string_view text, XmlError* error = nullptr);
    static XmlDocument Parse(std::string_view text, XmlError* error = nullptr);

    bool empty() const;
    // The document element; invalid when empty.
    XmlElement Root() const;
    // The tree as indented XML text.
    std::string ToString() const;

  private:
    std::shared_ptr<detail::XmlTree> tree_;
};

}  // namespace sluice
