#include "platform/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/files/AssetReader.h"
#include "platform/video/FfmpegSupport.h"

namespace sluice {
namespace {

// Containers a video may come in; the image and stream demuxers are never tried.
constexpr const char* kFormats = "mov,mp4,matroska,webm";
// Packets the decoder may refuse in a row before the data counts as broken.
constexpr int kMaxBadPackets = 64;
// Frames one Seek may decode (a long jump on a long file is cut short).
constexpr int kMaxFramesPerSeek = VideoDecoder::kMaxFramesPerCall;
// A frame counts as due this close before its time, so that sums of frame times that miss
// it by rounding still show it.
constexpr double kDueSlack = 1e-6;
// Bytes the converted rows are padded to.
constexpr int kRowPadding = 64;
// Bytes the demuxer reads from the stream at a time.
constexpr int kStreamBuffer = 32768;

// FFmpeg's I/O over an SDL stream, so a video is read the way every asset is.
int ReadStream(void* stream, std::uint8_t* into, int size) {
    const std::size_t n =
        SDL_RWread(static_cast<SDL_RWops*>(stream), into, 1, static_cast<std::size_t>(size));
    return n == 0 ? AVERROR_EOF : static_cast<int>(n);
}
std::int64_t SeekStream(void* stream, std::int64_t offset, int whence) {
    auto* rw = static_cast<SDL_RWops*>(stream);
    if (whence & AVSEEK_SIZE) return SDL_RWsize(rw);
    whence &= ~AVSEEK_FORCE;
    const int from = whence == SEEK_CUR   ? RW_SEEK_CUR
                     : whence == SEEK_END ? RW_SEEK_END
                                          : RW_SEEK_SET;
    const Sint64 at = SDL_RWseek(rw, offset, from);
    return at < 0 ? AVERROR(EIO) : at;
}
// A file never makes the demuxer open another file or address.
int RefuseOtherFiles(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

}  // namespace

struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* sws = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* current = nullptr;  // the frame shown
    AVFrame* next = nullptr;     // decoded ahead, due at nextTime
    bool nextReady = false;
    double nextTime = 0;
    double lastTime = -1;  // time of the last frame decoded in this pass
    int stream = -1;
    double timeBase = 0;
    std::int64_t startPts = 0;
    double duration = 0;
    double frameRate = 0;
    bool draining = false;  // the file is read to its end; the codec gives out what it holds
    int badPackets = 0;
    std::int64_t expectedPackets = 0;  // frames the file's index lists (0: unknown)
    std::int64_t packetsRead = 0;      // of this pass, when it was read from the start
    bool fromStart = true;
    std::vector<std::uint8_t> scratch;  // converted rows, padded
    SDL_RWops* file = nullptr;          // the file's bytes
    AVIOContext* io = nullptr;          // FFmpeg's reads of it

    ~Impl() {
        sws_freeContext(sws);
        av_frame_free(&current);
        av_frame_free(&next);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
        if (file) SDL_RWclose(file);
    }

    double FrameTime() const { return frameRate > 0 ? 1.0 / frameRate : 1.0 / 30.0; }
    // Where one pass ends: the file's duration, or the end of the last frame decoded.
    double PassEnd() const { return std::max(duration, lastTime + FrameTime()); }

    // Decodes the next frame into `next`. False at the end of the data; `error` then says
    // why when the data broke off rather than ended.
    bool DecodeNext(std::string& error) {
        for (;;) {
            int r = avcodec_receive_frame(codec, next);
            if (r == 0) {
                std::int64_t pts = next->best_effort_timestamp;
                nextTime = pts == AV_NOPTS_VALUE ? lastTime + FrameTime()
                                                 : static_cast<double>(pts - startPts) * timeBase;
                nextTime = std::max(nextTime, 0.0);
                lastTime = std::max(lastTime, nextTime);
                nextReady = true;
                return true;
            }
            if (r == AVERROR_EOF) return false;
            if (r != AVERROR(EAGAIN)) {
                error = "decoding failed: " + FfmpegError(r);
                return false;
            }
            if (draining) return false;
            r = av_read_frame(format, packet);
            if (r < 0) {
                if (r != AVERROR_EOF)
                    error = "the file breaks off: " + FfmpegError(r);
                else if (fromStart && packetsRead < expectedPackets)
                    error = "the file breaks off after " + std::to_string(packetsRead) + " of " +
                            std::to_string(expectedPackets) + " frames";
                draining = true;
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream) {
                ++packetsRead;
                const int s = avcodec_send_packet(codec, packet);
                if (s < 0 && s != AVERROR(EAGAIN)) {
                    if (++badPackets > kMaxBadPackets) {
                        av_packet_unref(packet);
                        error = "the video data is damaged: " + FfmpegError(s);
                        return false;
                    }
                } else {
                    badPackets = 0;
                }
            }
            av_packet_unref(packet);
        }
    }

    // Back to the first frame of the file (or the key frame before `seconds`).
    bool SeekTo(double seconds) {
        const auto target = startPts + static_cast<std::int64_t>(std::floor(seconds / timeBase));
        if (av_seek_frame(format, stream, target, AVSEEK_FLAG_BACKWARD) < 0) return false;
        avcodec_flush_buffers(codec);
        draining = false;
        nextReady = false;
        lastTime = -1;
        badPackets = 0;
        packetsRead = 0;
        fromStart = seconds <= 0;
        return true;
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::isOpen() const {
    return impl_ != nullptr;
}

void VideoDecoder::Close() {
    impl_.reset();
    picture_ = {};
    position_ = 0;
    followingOffset_ = 0;
    finished_ = false;
    passes_ = 0;
    decoded_ = 0;
}

bool VideoDecoder::Fail(std::string reason) {
    Close();
    error_ = std::move(reason);
    return false;
}

int VideoDecoder::videoWidth() const {
    return impl_ ? impl_->codec->width : 0;
}
int VideoDecoder::videoHeight() const {
    return impl_ ? impl_->codec->height : 0;
}
double VideoDecoder::duration() const {
    return impl_ ? impl_->duration : 0;
}
double VideoDecoder::frameRate() const {
    return impl_ ? impl_->frameRate : 0;
}

bool VideoDecoder::Open(const std::string& path, int width, int height) {
    Close();
    error_.clear();
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return Fail("no such file");
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream) return Fail(std::string("cannot be read: ") + SDL_GetError());
    return OpenStream(stream, width, height);
}

bool VideoDecoder::Open(const AssetReader& assets, std::string_view name, int width, int height) {
    Close();
    error_.clear();
    std::string why;
    SDL_RWops* stream = assets.Open(name, &why);
    if (!stream) return Fail(why == "does not exist" ? "no such file" : why);
    return OpenStream(stream, width, height);
}

bool VideoDecoder::OpenStream(SDL_RWops* stream, int width, int height) {
    QuietFfmpegLog();
    auto impl = std::make_unique<Impl>();
    impl->file = stream;
    if (SDL_RWsize(stream) <= 0) return Fail("the file is empty");
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
        return Fail("picture size out of range");

    auto* buffer = static_cast<unsigned char*>(av_malloc(kStreamBuffer));
    if (buffer)
        impl->io =
            avio_alloc_context(buffer, kStreamBuffer, 0, stream, ReadStream, nullptr, SeekStream);
    if (!impl->io) {
        av_free(buffer);
        return Fail("out of memory");
    }
    impl->format = avformat_alloc_context();
    if (!impl->format) return Fail("out of memory");
    impl->format->pb = impl->io;
    impl->format->io_open = RefuseOtherFiles;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", kFormats, 0);
    int r = avformat_open_input(&impl->format, nullptr, nullptr, &options);
    av_dict_free(&options);
    if (r < 0) return Fail("not a video file: " + FfmpegError(r));
    r = avformat_find_stream_info(impl->format, nullptr);
    if (r < 0) return Fail("unreadable video file: " + FfmpegError(r));
    const AVCodec* decoder = nullptr;
    impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || !decoder) return Fail("the file holds no video that can be decoded");
    AVStream* st = impl->format->streams[impl->stream];
    if (st->codecpar->width <= 0 || st->codecpar->height <= 0 || st->codecpar->width > kMaxSide ||
        st->codecpar->height > kMaxSide)
        return Fail("video size out of range");
    const int longSide = std::max(st->codecpar->width, st->codecpar->height);
    const int shortSide = std::min(st->codecpar->width, st->codecpar->height);
    if (longSide > limits_.longSide || shortSide > limits_.shortSide)
        return Fail("video of " + std::to_string(st->codecpar->width) + " x " +
                    std::to_string(st->codecpar->height) + " is larger than " +
                    std::to_string(limits_.longSide) + " x " + std::to_string(limits_.shortSide));

    impl->codec = avcodec_alloc_context3(decoder);
    if (!impl->codec || avcodec_parameters_to_context(impl->codec, st->codecpar) < 0)
        return Fail("video decoder could not be set up");
    impl->codec->thread_count = 1;  // decoding stays on the caller's thread
    r = avcodec_open2(impl->codec, decoder, nullptr);
    if (r < 0) return Fail("video decoder could not be opened: " + FfmpegError(r));

    impl->timeBase = av_q2d(st->time_base);
    if (impl->timeBase <= 0) return Fail("the video has no time base");
    impl->startPts = st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time;
    const AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
    impl->frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        impl->duration = static_cast<double>(st->duration) * impl->timeBase;
    else if (impl->format->duration != AV_NOPTS_VALUE && impl->format->duration > 0)
        impl->duration = static_cast<double>(impl->format->duration) / AV_TIME_BASE;

    impl->expectedPackets = std::max<std::int64_t>(st->nb_frames, 0);
    if (limits_.framesPerSecond > 0) {
        // The nominal rate, and the one the index gives (frames over time), which a file
        // cannot state low while packing thousands of frames into a moment.
        double fastest = impl->frameRate;
        if (impl->expectedPackets > 1 && impl->duration > 0)
            fastest =
                std::max(fastest, static_cast<double>(impl->expectedPackets) / impl->duration);
        if (fastest > limits_.framesPerSecond * 1.01)
            return Fail("video of " + std::to_string(static_cast<long long>(std::lround(fastest))) +
                        " frames a second is faster than " +
                        std::to_string(static_cast<long long>(limits_.framesPerSecond)));
    }
    impl->packet = av_packet_alloc();
    impl->current = av_frame_alloc();
    impl->next = av_frame_alloc();
    if (!impl->packet || !impl->current || !impl->next) return Fail("out of memory");

    std::string why;
    if (!impl->DecodeNext(why)) return Fail(why.empty() ? "no picture could be decoded" : why);
    std::swap(impl->current, impl->next);
    impl->nextReady = false;

    impl_ = std::move(impl);
    picture_.width = width > 0 && height > 0 ? width : impl_->codec->width;
    picture_.height = width > 0 && height > 0 ? height : impl_->codec->height;
    picture_.rgba.assign(static_cast<std::size_t>(picture_.width) * picture_.height * 4, 0);
    decoded_ = 1;
    Convert();
    if (!error_.empty()) return Fail(error_);
    return true;
}

void VideoDecoder::Convert() {
    if (ConvertInto(impl_->current, picture_)) ++serial_;
}

bool VideoDecoder::ConvertInto(const void* frame, Picture& picture) {
    const auto* f = static_cast<const AVFrame*>(frame);
    if (f->width <= 0 || f->height <= 0) return false;
    const int width = picture_.width;
    const int height = picture_.height;
    impl_->sws = sws_getCachedContext(impl_->sws, f->width, f->height,
                                      static_cast<AVPixelFormat>(f->format), width, height,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!impl_->sws) {
        error_ = "the picture could not be converted";
        return false;
    }
    // The converter writes whole blocks of pixels, past the end of a row whose width is not
    // a multiple of its block: it gets padded rows, copied into the picture after.
    const int row = width * 4;
    const int stride = (row + kRowPadding) / kRowPadding * kRowPadding;
    impl_->scratch.resize(static_cast<std::size_t>(stride) * (height + 1));
    std::uint8_t* dst[4] = {impl_->scratch.data(), nullptr, nullptr, nullptr};
    const int dstStride[4] = {stride, 0, 0, 0};
    sws_scale(impl_->sws, f->data, f->linesize, 0, f->height, dst, dstStride);
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<std::size_t>(row) * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(&picture.rgba[static_cast<std::size_t>(y) * row],
                    &impl_->scratch[static_cast<std::size_t>(y) * stride],
                    static_cast<std::size_t>(row));
    return true;
}

bool VideoDecoder::Restart() {
    if (!impl_->SeekTo(0)) {
        error_ = "the video cannot start again";
        return false;
    }
    return true;
}

bool VideoDecoder::Advance(double seconds, int maxFrames) {
    if (!impl_ || finished_) return false;
    if (seconds > 0) position_ += seconds;
    bool changed = false;
    int decodedNow = 0;
    for (int guard = 0; guard < kMaxFramesPerCall; ++guard) {
        if (!impl_->nextReady && decodedNow >= std::max(maxFrames, 1)) {
            // Out of budget with frames still due: drop the time behind instead.
            position_ = std::min(position_, std::max(impl_->lastTime, 0.0));
            break;
        }
        if (!impl_->nextReady) {
            if (impl_->DecodeNext(error_)) {
                ++decoded_;
                ++decodedNow;
            } else {
                // The pass is over once its last frame has had its time; data that broke
                // off ends it at once.
                const double end = impl_->PassEnd();
                if (error_.empty() && position_ + kDueSlack < end) break;
                ++passes_;
                if (!looping_ || !error_.empty() || end <= 0 || !Restart()) {
                    finished_ = true;
                    position_ = std::min(position_, end);
                    break;
                }
                position_ = std::fmod(position_ - end, end);
                continue;
            }
        }
        if (impl_->nextTime > position_ + kDueSlack) break;
        std::swap(impl_->current, impl_->next);
        impl_->nextReady = false;
        changed = true;
    }
    if (changed) Convert();
    return changed;
}

bool VideoDecoder::DecodeFollowing(double dueBy, Picture& picture, double& time) {
    time = 0;
    if (!impl_ || finished_) return false;
    for (int guard = 0; guard < kMaxFramesPerCall; ++guard) {
        if (!impl_->nextReady) {
            if (impl_->DecodeNext(error_)) {
                ++decoded_;
            } else {
                const double end = impl_->PassEnd();
                ++passes_;
                if (!looping_ || !error_.empty() || end <= 0 || !Restart()) {
                    finished_ = true;
                    if (error_.empty()) time = followingOffset_ + end;
                    return false;
                }
                followingOffset_ += end;
                continue;
            }
        }
        const double at = followingOffset_ + impl_->nextTime;
        std::swap(impl_->current, impl_->next);
        impl_->nextReady = false;
        // Its following frame is due already: it would never be shown.
        if (at + impl_->FrameTime() <= dueBy - kDueSlack && guard + 1 < kMaxFramesPerCall) continue;
        if (!ConvertInto(impl_->current, picture)) {
            finished_ = true;
            return false;
        }
        time = at;
        return true;
    }
    finished_ = true;
    error_ = "no frame could be decoded";
    return false;
}

bool VideoDecoder::Seek(double seconds) {
    if (!impl_) return false;
    seconds = std::clamp(seconds, 0.0, impl_->duration);
    error_.clear();
    finished_ = false;
    if (!impl_->SeekTo(seconds)) {
        error_ = "the video cannot be moved to that position";
        return false;
    }
    bool shown = false;
    for (int guard = 0; guard < kMaxFramesPerSeek; ++guard) {
        if (!impl_->DecodeNext(error_)) break;
        ++decoded_;
        // The first frame after the jump shows even when it is a little late.
        if (shown && impl_->nextTime > seconds + kDueSlack) break;
        std::swap(impl_->current, impl_->next);
        impl_->nextReady = false;
        shown = true;
    }
    position_ = seconds;
    followingOffset_ = 0;
    if (!shown) {
        finished_ = true;
        if (error_.empty()) error_ = "no picture at that position";
        return false;
    }
    Convert();
    return true;
}

}  // namespace sluice
