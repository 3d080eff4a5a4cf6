/*
 * Carries bytes between two threads through a pair of shared channels, each a string guarded by
 * its own mutex. A writer appends and signals; a reader waits for bytes or closure, then takes the
 * whole buffer at once. Closing either end marks both channels, so later writes fail while bytes
 * already queued can still be read.
 */
#include "loopback.h"

namespace zr {

std::pair<std::unique_ptr<LoopbackEnd>, std::unique_ptr<LoopbackEnd>> MakeLoopback() {
  auto a = std::make_shared<LoopbackEnd::Channel>();
  auto b = std::make_shared<LoopbackEnd::Channel>();
  return {std::make_unique<LoopbackEnd>(a, b), std::make_unique<LoopbackEnd>(b, a)};
}

LoopbackEnd::LoopbackEnd(std::shared_ptr<Channel> in, std::shared_ptr<Channel> out)
    : in_(std::move(in)), out_(std::move(out)) {}

LoopbackEnd::~LoopbackEnd() { Close(); }

bool LoopbackEnd::Write(std::string_view bytes) {
  std::lock_guard lock(out_->mutex);
  if (out_->closed) return false;
  out_->bytes.append(bytes);
  out_->arrived.notify_all();
  return true;
}

bool LoopbackEnd::ReadSome(std::string& out, std::chrono::milliseconds timeout) {
  std::unique_lock lock(in_->mutex);
  in_->arrived.wait_for(lock, timeout, [&] { return !in_->bytes.empty() || in_->closed; });
  // Tests the bytes rather than `closed`, so data queued before a close is still delivered; false
  // means a timeout or a closed, drained channel.
  if (in_->bytes.empty()) return false;
  out.append(in_->bytes);
  in_->bytes.clear();
  return true;
}

void LoopbackEnd::PurgeRead() {
  std::lock_guard lock(in_->mutex);
  in_->bytes.clear();
}

void LoopbackEnd::Close() {
  for (Channel* channel : {in_.get(), out_.get()}) {
    std::lock_guard lock(channel->mutex);
    channel->closed = true;
    channel->arrived.notify_all();
  }
}

bool LoopbackEnd::PeerClosed() {
  std::lock_guard lock(in_->mutex);
  return in_->closed && in_->bytes.empty();
}

}  // namespace zr
