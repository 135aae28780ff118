#pragma once
// The system clipboard, for text. The window build installs the desktop's clipboard; a
// headless run has none (Current() is null), and tests install a MemoryClipboard.
#include <optional>
#include <string>

namespace sluice {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's text; false when the system refused.
    virtual bool SetText(const std::string& text) = 0;
    virtual std::optional<std::string> GetText() const = 0;

    // The run's clipboard, or null when it has none. Not owned.
    static Clipboard* Current();
    static Clipboard* SetCurrent(Clipboard* clipboard);
};

}  // namespace sluice
