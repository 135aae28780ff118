#pragma once
// Decodes a video ahead of its player on a thread of its own, into a small bounded queue of
// pictures. The player's thread never waits on it: each frame it takes the newest picture
// whose time has come and drops the older ones; when none has come, its picture stays.
//
// The decode function runs only on the thread, never after the destructor (which stops the
// thread and joins it) has returned. It fills in the next frame and returns true, or returns
// false once there are none, with the frame's time set to when the last one ends.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/ProceduralArt.h"

namespace sluice {

struct DecodedFrame {
    Picture picture;
    double time = 0;  // seconds on the player's timeline
};

class VideoDecodingThread {
  public:
    // Called with the time the player has reached when the decoding started: frames the
    // player would pass over by then may be left out.
    using DecodeFunction = std::function<bool(double dueBy, DecodedFrame& frame)>;
    static constexpr std::size_t kQueueSize = 3;

    VideoDecodingThread(DecodeFunction decode, double startTime);
    ~VideoDecodingThread();
    VideoDecodingThread(const VideoDecodingThread&) = delete;
    VideoDecodingThread& operator=(const VideoDecodingThread&) = delete;

    // The player's thread, once a frame: moves the timeline to `now` and swaps the newest
    // picture due by then into `shown`, dropping the older ones. False when none is due.
    bool TakeDue(double now, DecodedFrame& shown);
    // Every frame has been decoded and taken or dropped, and the last one's time is over.
    bool Ended(double now) const;
    // Queued frames dropped unseen because a newer one was due too.
    std::uint64_t dropped() const;
    // For tests and tools that need the thread to be ahead: waits (at most `limit` of real
    // time) until the queue is full, the decoding is over or a frame after `now` is queued.
    bool WaitUntilAhead(double now, std::chrono::milliseconds limit);

  private:
    void Run();

    DecodeFunction decode_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<DecodedFrame> queue_;
    std::vector<DecodedFrame> spare_;  // pictures given back, reused for their memory
    double now_;
    bool stop_ = false;
    bool over_ = false;  // the decode function said there are no more frames
    double endTime_ = 0;
    std::uint64_t dropped_ = 0;
    std::thread thread_;
};

}  // namespace sluice
