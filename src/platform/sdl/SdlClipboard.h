#pragma once
// The desktop's clipboard through SDL; needs SDL's video part, which the window has started.
#include "platform/device/Clipboard.h"

namespace sluice {

class SdlClipboard : public Clipboard {
  public:
    bool SetText(const std::string& text) override;
    std::optional<std::string> GetText() const override;
};

}  // namespace sluice
