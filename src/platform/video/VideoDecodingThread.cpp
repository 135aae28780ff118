/*
 * Runs a decode function on a second thread and hands its frames to the player through a short
 * queue. One mutex guards the queue, the spare frames and the flags, and it is released during
 * each decode, so the player doesn't wait for one. Frames the player is done with go back through
 * spare_, and one condition variable carries signals in both directions.
 */
#include "platform/video/VideoDecodingThread.h"

#include <utility>

namespace sluice {

namespace {
// A frame counts as due this close before its time (as the decoder's own playing counts it).
constexpr double kDueSlack = 1e-6;
}  // namespace

VideoDecodingThread::VideoDecodingThread(DecodeFunction decode, double startTime)
    : decode_(std::move(decode)), now_(startTime) {
    // Started in the body, once the members Run reads have been initialised.
    thread_ = std::thread([this] { Run(); });
}

VideoDecodingThread::~VideoDecodingThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void VideoDecodingThread::Run() {
    DecodedFrame frame;
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || queue_.size() < kQueueSize; });
        if (stop_) return;
        if (!spare_.empty()) {
            frame = std::move(spare_.back());
            spare_.pop_back();
        }
        const double dueBy = now_;
        lock.unlock();
        const bool more = decode_(dueBy, frame);
        lock.lock();
        // The destructor may have set stop_ during the decode, so this frame is discarded.
        if (stop_) return;
        if (!more) {
            over_ = true;
            endTime_ = frame.time;
            lock.unlock();
            changed_.notify_all();
            return;
        }
        queue_.push_back(std::move(frame));
        frame = {};
        changed_.notify_all();
    }
}

bool VideoDecodingThread::TakeDue(double now, DecodedFrame& shown) {
    std::unique_lock lock(mutex_);
    now_ = now;
    std::size_t due = 0;
    while (due < queue_.size() && queue_[due].time <= now + kDueSlack) ++due;
    if (due == 0) return false;
    // With queued times 0.00, 0.04 and 0.08 and now at 0.05, due is 2: 0.04 is shown, 0.00 counts
    // as dropped and 0.08 stays.
    dropped_ += due - 1;
    spare_.push_back(std::move(shown));
    shown = std::move(queue_[due - 1]);
    for (std::size_t i = 0; i + 1 < due; ++i) spare_.push_back(std::move(queue_[i]));
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(due));
    while (spare_.size() > kQueueSize) spare_.pop_back();
    lock.unlock();
    changed_.notify_all();
    return true;
}

bool VideoDecodingThread::Ended(double now) const {
    std::lock_guard lock(mutex_);
    return over_ && queue_.empty() && now + kDueSlack >= endTime_;
}

std::uint64_t VideoDecodingThread::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

bool VideoDecodingThread::WaitUntilAhead(double now, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] {
        // A full queue ends the wait too, since Run adds nothing until a frame is taken.
        return over_ || queue_.size() >= kQueueSize ||
               (!queue_.empty() && queue_.back().time > now + kDueSlack);
    });
}

}  // namespace sluice
