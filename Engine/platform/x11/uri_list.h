// Dropped file lists: "file://" URIs, one a line, turned into local paths.
#pragma once

#include <string>
#include <vector>

enum { kMaxDroppedPathBytes = 1024 };

// The paths of a dropped URI list, in order. Blank lines and comment lines ("#") are skipped; the
// list ends at the first line that is not a file URI or does not decode to a path of at most
// kMaxDroppedPathBytes bytes (the paths before it are kept).
std::vector<std::string> uri_ParseFileList(const std::string &text);
