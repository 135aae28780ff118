/*
 * Turns RGBA pictures into an MP4 file by way of padded rows, a conversion to YUV 4:2:0, the
 * encoder and the muxer. Open builds this chain and writes the header, AddFrame sends one picture
 * through it, and Finish flushes the encoder and writes the trailer; they must be called in that
 * order. Impl owns the FFmpeg objects and moves into impl_ only when Open has fully succeeded, so
 * a null impl_ means not open.
 */
#include "platform/video/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstring>
#include <utility>
#include <vector>

#include "platform/video/FfmpegSupport.h"

namespace sluice {

struct VideoEncoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* sws = nullptr;
    std::vector<std::uint8_t> rows;  // the frame being added, in padded rows

    // Also runs on a half-built Impl when Open fails. The FFmpeg free functions accept null, but
    // format has to be checked because its pb is read. The stream belongs to format and goes with
    // it.
    ~Impl() {
        sws_freeContext(sws);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

VideoEncoder::VideoEncoder() = default;
VideoEncoder::~VideoEncoder() = default;

// Returns false so that callers can report and leave in one statement. Dropping impl_ closes the
// output as it stands, so after any failure, a null picture included, the file cannot be
// continued; later calls repeat the stored reason.
bool VideoEncoder::Fail(std::string reason) {
    impl_.reset();
    error_ = std::move(reason);
    return false;
}

bool VideoEncoder::Open(const std::string& path, const VideoEncoderSettings& s) {
    impl_.reset();
    error_.clear();
    codecName_.clear();
    frames_ = 0;
    QuietFfmpegLog();
    // YUV 4:2:0 keeps one colour sample for each 2x2 block of pixels, hence the even sides.
    if (s.width <= 0 || s.height <= 0 || s.width % 2 || s.height % 2)
        return Fail("the size must be even and positive");
    if (s.framesPerSecond <= 0 || s.framesPerSecond > 240) return Fail("frame rate out of range");

    const AVCodec* encoder = s.preferH264 ? avcodec_find_encoder_by_name("libx264") : nullptr;
    if (!encoder) encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) return Fail("no video encoder");
    codecName_ = encoder->name;
    const bool h264 = encoder->id == AV_CODEC_ID_H264;

    auto impl = std::make_unique<Impl>();
    // "file:" keeps a name with a colon from being read as another protocol; the muxer reads
    // the file back through this name when it moves the index to the front.
    const std::string url = "file:" + path;
    int r = avformat_alloc_output_context2(&impl->format, nullptr, "mp4", url.c_str());
    if (r < 0 || !impl->format) return Fail("mp4 output unavailable: " + FfmpegError(r));
    impl->format->flags |=
        AVFMT_FLAG_BITEXACT;  // no library version in the file: the same frames, the same bytes

    impl->codec = avcodec_alloc_context3(encoder);
    if (!impl->codec) return Fail("out of memory");
    AVCodecContext* c = impl->codec;
    c->width = s.width;
    c->height = s.height;
    // One tick is one frame, so the frame number serves as its timestamp: at 30 frames per second,
    // frame 45 is shown at 45/30 = 1.5 s.
    c->time_base = AVRational{1, s.framesPerSecond};
    c->framerate = AVRational{s.framesPerSecond, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = s.framesPerSecond * 2;
    // B frames make the encoder hold pictures back, so a call to AddFrame may write no packet and
    // Finish has to flush the rest.
    c->max_b_frames = 2;
    c->thread_count = 1;  // the same input always gives the same file
    c->flags |= AV_CODEC_FLAG_BITEXACT;
    // MP4 keeps the codec's parameters in the file header instead of in the stream. The flag has
    // to be set before avcodec_open2, which produces them.
    if (impl->format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (h264) {
        av_opt_set(c->priv_data, "preset", "medium", 0);
        av_opt_set(c->priv_data, "tune", "animation", 0);
        av_opt_set_double(c->priv_data, "crf", s.quality, 0);
    } else {
        // A constant quantiser of 6, given in FFmpeg's lambda units; the quality setting has no
        // effect on this path.
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * 6;
    }
    r = avcodec_open2(c, encoder, nullptr);
    if (r < 0) return Fail("the encoder could not be opened: " + FfmpegError(r));

    impl->stream = avformat_new_stream(impl->format, nullptr);
    if (!impl->stream) return Fail("out of memory");
    // Only a request: avformat_write_header may choose another time base, which is why Drain
    // rescales every packet.
    impl->stream->time_base = c->time_base;
    // Copied after avcodec_open2, since opening the encoder fills in the header data that the
    // stream needs.
    if (avcodec_parameters_from_context(impl->stream->codecpar, c) < 0)
        return Fail("stream set-up failed");

    r = avio_open(&impl->format->pb, url.c_str(), AVIO_FLAG_WRITE);
    if (r < 0) return Fail("cannot write " + path + ": " + FfmpegError(r));
    AVDictionary* options = nullptr;
    if (s.moovFirst) av_dict_set(&options, "movflags", "+faststart", 0);
    r = avformat_write_header(impl->format, &options);
    av_dict_free(&options);
    if (r < 0) return Fail("cannot start the file: " + FfmpegError(r));

    impl->frame = av_frame_alloc();
    impl->packet = av_packet_alloc();
    if (!impl->frame || !impl->packet) return Fail("out of memory");
    impl->frame->format = c->pix_fmt;
    impl->frame->width = c->width;
    impl->frame->height = c->height;
    if (av_frame_get_buffer(impl->frame, 0) < 0) return Fail("out of memory");
    impl->sws = sws_getContext(c->width, c->height, AV_PIX_FMT_RGBA, c->width, c->height,
                               c->pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!impl->sws) return Fail("no colour conversion");
    impl_ = std::move(impl);
    return true;
}

// Takes packets until the encoder wants more input (EAGAIN) or has been flushed (EOF); both are
// normal ends. On an error impl_ is already gone when this returns.
bool VideoEncoder::Drain() {
    for (;;) {
        const int r = avcodec_receive_packet(impl_->codec, impl_->packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
        if (r < 0) return Fail("encoding failed: " + FfmpegError(r));
        // Every frame lasts one frame time; without it the file's index cuts the last frame.
        if (impl_->packet->duration <= 0) impl_->packet->duration = 1;
        // From frame ticks to the muxer's: if it chose 1/15360 for a 30 fps video, tick 3 becomes
        // 3 * 512 = 1536.
        av_packet_rescale_ts(impl_->packet, impl_->codec->time_base, impl_->stream->time_base);
        impl_->packet->stream_index = impl_->stream->index;
        // Takes over the packet's data and leaves the packet blank, so it can be reused without an
        // unref.
        const int w = av_interleaved_write_frame(impl_->format, impl_->packet);
        if (w < 0) return Fail("writing failed: " + FfmpegError(w));
    }
}

bool VideoEncoder::AddFrame(const std::uint8_t* rgba) {
    if (!impl_) return Fail(error_.empty() ? "not open" : error_);
    if (!rgba) return Fail("no pixels");
    AVFrame* f = impl_->frame;
    // The encoder may still hold the buffer of an earlier picture; this gives the frame a new one
    // in that case instead of overwriting it.
    if (av_frame_make_writable(f) < 0) return Fail("out of memory");
    // The converter reads whole blocks of pixels: it reads from padded rows.
    const int row = impl_->codec->width * 4;
    // Rounds up to a multiple of 64 that is always larger than the row: 400 bytes become 448, and
    // 64 become 128.
    const int stride = (row + 64) / 64 * 64;
    // The extra row keeps reads past the last picture row inside the buffer.
    impl_->rows.resize(static_cast<std::size_t>(stride) * (impl_->codec->height + 1));
    for (int y = 0; y < impl_->codec->height; ++y)
        std::memcpy(&impl_->rows[static_cast<std::size_t>(y) * stride],
                    rgba + static_cast<std::size_t>(y) * row, static_cast<std::size_t>(row));
    const std::uint8_t* src[4] = {impl_->rows.data(), nullptr, nullptr, nullptr};
    const int srcStride[4] = {stride, 0, 0, 0};
    sws_scale(impl_->sws, src, srcStride, 0, impl_->codec->height, f->data, f->linesize);
    // Timestamps count up from 0 without gaps, as frames_ grows only after the encoder has
    // accepted the picture.
    f->pts = frames_;
    const int r = avcodec_send_frame(impl_->codec, f);
    if (r < 0) return Fail("encoding failed: " + FfmpegError(r));
    ++frames_;
    return Drain();
}

bool VideoEncoder::Finish() {
    if (!impl_) return Fail(error_.empty() ? "not open" : error_);
    // A null frame starts the flush: Drain then receives the held packets up to EOF, and the
    // encoder takes no more pictures.
    const int r = avcodec_send_frame(impl_->codec, nullptr);
    if (r < 0) return Fail("encoding failed: " + FfmpegError(r));
    if (!Drain()) return false;
    // Writes the index of all the packets, so it has to come after the last Drain.
    const int t = av_write_trailer(impl_->format);
    if (t < 0) return Fail("the file could not be finished: " + FfmpegError(t));
    impl_.reset();
    return true;
}

}  // namespace sluice
