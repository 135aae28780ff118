#pragma once
// Small helpers shared by the video decoder and encoder.
#include <string>

namespace sluice {

// FFmpeg's text for an error code.
std::string FfmpegError(int code);
// Keeps FFmpeg's own console lines to fatal ones: failures reach callers as error values.
void QuietFfmpegLog();

}  // namespace sluice
