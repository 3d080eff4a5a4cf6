// The byte line to a unit: a serial port, a pseudo-terminal, or an in-process pair.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace zr {

class Transport {
 public:
  virtual ~Transport() = default;
  // Queues all bytes for sending; false when the line cannot take them.
  virtual bool Write(std::string_view bytes) = 0;
  // Blocks until bytes arrive or `timeout` passes; appends what arrived to `out`.
  // False when nothing arrived.
  virtual bool ReadSome(std::string& out, std::chrono::milliseconds timeout) = 0;
  // Discards whatever arrived and was not read yet.
  virtual void PurgeRead() = 0;
  virtual void Close() = 0;
  // How much longer than over a cable a reply takes to come back: nothing for a serial
  // line, the round trip measured at connect for a serial server on the network. Every
  // wait for the unit adds it.
  virtual std::chrono::milliseconds RoundTrip() const { return std::chrono::milliseconds(0); }
  // True when what is written travels unencrypted beyond the loopback and private
  // networks: the unit's password would cross the open internet readable.
  virtual bool CrossesOpenNetwork() const { return false; }
  // True once the line is gone for good: the network connection to a serial server broke
  // or the server closed it. A serial port never says so.
  virtual bool Dropped() const { return false; }
};

}  // namespace zr
