// Collects what the model reports while it is in scope.
#pragma once

#include <string>
#include <vector>

#include "model/refusal.h"

namespace zr::test {

class CollectReporter : public Reporter {
 public:
  void Report(const std::string& message) override { messages.push_back(message); }

  std::string Last() const { return messages.empty() ? std::string() : messages.back(); }

  std::vector<std::string> messages;

 private:
  const ReportsTo installed_{*this};
};

}  // namespace zr::test
