// How the model refuses values and tells the user: checks throw ValueError with the
// Russian message; the owner of the value catches it and hands the text to the thread's
// reporter, which the front end installs for a scope (a message box, stderr, a test). A
// caller that decides itself what a refusal means takes it back with RefusalsOf.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace zr {

class ValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Reporter {
 public:
  virtual ~Reporter() = default;
  virtual void Report(const std::string& message) = 0;
};

// Installs a reporter (not owned) for the calling thread; nullptr restores the default,
// which writes the message and a newline to standard error. Returns the previous one.
Reporter* SetReporter(Reporter* reporter);

void Report(const std::string& message);

// Installs `reporter` for the calling thread while it lives, and puts the previous one
// back however the scope ends, an exception included: nobody swaps reporters by hand.
class ReportsTo {
 public:
  explicit ReportsTo(Reporter& reporter) : previous_(SetReporter(&reporter)) {}
  ~ReportsTo() { SetReporter(previous_); }
  ReportsTo(const ReportsTo&) = delete;
  ReportsTo& operator=(const ReportsTo&) = delete;

 private:
  Reporter* previous_;
};

// Runs `change` and returns what the model refused meanwhile, a line each, instead of
// telling the thread's reporter; empty when nothing was refused.
std::string RefusalsOf(const std::function<void()>& change);

}  // namespace zr
