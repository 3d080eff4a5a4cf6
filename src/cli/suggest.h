// Near names for a table or key that was not found: what the user most likely meant,
// and a note when the only difference is a Cyrillic letter that looks like a Latin one
// (as in "Сode" typed with a Russian "С").
#pragma once

#include <string>
#include <vector>

namespace zr::cli {

// " (did you mean A, B?)", or a note on a look-alike letter, or "" when nothing is near.
std::string Suggestion(const std::string& wanted, const std::vector<std::string>& names);

}  // namespace zr::cli
