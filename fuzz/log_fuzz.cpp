// Feeds arbitrary bytes, as the unit's information menu streams them, to the log's record
// splitter, in pieces as they arrive: every row is one of the kinds and ports the table
// knows, and what is held back for the next piece never grows past one record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "service/diagnostics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zr::LogTable table(6);
  table.ports[2] = false;  // a port filtered out
  std::string buffer;
  size_t pos = 0;
  while (pos < size) {
    const size_t take = std::min<size_t>(size - pos, 1 + data[pos] % 64);
    buffer.append(reinterpret_cast<const char*>(data + pos), take);
    pos += take;
    table.ExtractRecords(buffer);
    // Only an unfinished record waits: from its opening brace on.
    if (!buffer.empty() && buffer[0] != '{') __builtin_trap();
    if (buffer.find('}') != std::string::npos || buffer.size() > zr::kLongestRecord + 1) __builtin_trap();
  }
  for (const zr::LogRow& row : table.rows) {
    const bool knownKind = row.kind == "<<<" || row.kind == ">>>" || row.kind == "INF" || row.kind == "???";
    if (!knownKind || row.time.size() > 17) __builtin_trap();
    if (row.port == "3" && row.kind != "???") __builtin_trap();  // the filter held
  }
  return 0;
}
