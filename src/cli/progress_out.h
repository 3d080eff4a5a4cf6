// Where zrtool prints progress. On a terminal a line is redrawn after "\r"; in a log or
// a pipe the same output would pile every state onto one line, so there only the last
// state of a redrawn line is kept and each line ends with a newline.
#pragma once

#include <cstdio>

namespace zr::cli {

// A stream into standard output, unbuffered, so that it keeps its order with what is
// printed to standard output directly.
std::FILE* ProgressOut();

// Ends a progress line left open (no newline yet) with a newline.
void EndProgressLine();

}  // namespace zr::cli
