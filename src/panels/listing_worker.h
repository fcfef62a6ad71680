// Slow file-system calls of the panels (listing, counting, volume stats) on a worker pool of their own, with
// the answer handed back to the window's thread; a volume that does not answer holds a worker, never the window.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace tulm {

// The pool the panels' calls run on. Its own, so a few folders that hang cannot starve the program's other
// workers (decoding, copying), and wide enough that a hung one does not hold up the next request.
QThreadPool& listingPool();
// Before the program ends: waits up to ms for the calls still running, which may use parts of Qt that go when
// the process ends (the MIME database); a call hung in a volume that does not answer is left behind.
bool finishListingWork(int ms);

// Hands functions to an object's thread for as long as the object lives. The owner closes it in its
// destructor; a worker that finishes later finds it closed and its answer is dropped.
class Gate {
 public:
  explicit Gate(QObject* target) : target_(target) {}
  void close() {
    const std::lock_guard lock(mutex_);
    target_ = nullptr;
  }
  void post(std::function<void()> f) {
    const std::lock_guard lock(mutex_);
    if (target_) QMetaObject::invokeMethod(target_, std::move(f), Qt::QueuedConnection);
  }

 private:
  std::mutex mutex_;
  QObject* target_;
};

// Work started on the listing pool whose answer is taken later: collect(waitMs) waits for it up to waitMs and,
// when it came in time, runs done(result) before returning true. Otherwise done runs later on the gate's thread
// (not at all once the gate is closed). Lets the window start a reading, go on with other
// work, and take the answer when it needs it.
template <class R>
class BoundedCall {
 public:
  BoundedCall(const std::shared_ptr<Gate>& gate, std::function<R()> work, std::function<void(R)> done)
      : state_(std::make_shared<State>()), gate_(gate), done_(done) {
    listingPool().start([state = state_, gate, work = std::move(work), done = std::move(done)]() mutable {
      R r = work();
      std::unique_lock lock(state->mutex);
      if (state->waiting) {
        state->result = std::move(r);
        state->answered.notify_one();
        return;
      }
      lock.unlock();
      gate->post([done = std::move(done), r = std::move(r)]() mutable { done(std::move(r)); });
    });
  }
  BoundedCall(const BoundedCall&) = delete;
  BoundedCall& operator=(const BoundedCall&) = delete;
  // Never collected: the answer takes the late way, through the gate (which drops it once closed).
  ~BoundedCall() {
    if (!state_) return;
    std::unique_lock lock(state_->mutex);
    state_->waiting = false;
    if (!state_->result) return;
    R r = std::move(*state_->result);
    lock.unlock();
    gate_->post([done = std::move(done_), r = std::move(r)]() mutable { done(std::move(r)); });
  }

  bool collect(int waitMs) {
    if (!state_) return false;
    const std::shared_ptr<State> state = std::move(state_);
    std::unique_lock lock(state->mutex);
    if (waitMs > 0)
      state->answered.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return state->result.has_value(); });
    if (!state->result) {
      state->waiting = false;
      return false;
    }
    R r = std::move(*state->result);
    lock.unlock();
    done_(std::move(r));
    return true;
  }
  bool pending() const { return state_ != nullptr; }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<R> result;
    bool waiting = true;
  };
  std::shared_ptr<State> state_;
  std::shared_ptr<Gate> gate_;
  std::function<void(R)> done_;
};

// Runs work on the listing pool and waits for it up to waitMs. When it answers in time, done(result) runs
// before this returns true: a quick folder behaves as if read in place. Otherwise this returns false at once
// and done runs later on the gate's thread (not at all once the gate is closed).
template <class R>
bool callBounded(const std::shared_ptr<Gate>& gate, int waitMs, std::function<R()> work, std::function<void(R)> done) {
  return BoundedCall<R>(gate, std::move(work), std::move(done)).collect(waitMs);
}

}  // namespace tulm
