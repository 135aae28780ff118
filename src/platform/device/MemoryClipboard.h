#pragma once
// A clipboard that keeps its text in memory: headless runs and tests.
#include "platform/device/Clipboard.h"

namespace sluice {

class MemoryClipboard : public Clipboard {
  public:
    bool SetText(const std::string& text) override {
        text_ = text;
        return true;
    }
    std::optional<std::string> GetText() const override { return text_; }

  private:
    std::optional<std::string> text_;
};

}  // namespace sluice
