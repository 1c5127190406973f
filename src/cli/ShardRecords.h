#pragma once

#include "site/PageSummary.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace keyloom::cli {

// The pages of every shard merge is given, each shard the whole output of
// report --format jsonl (or check --format jsonl) for its part of a run.
// A shard is refused when it cannot be read (with the reason), holds no page
// (a failed job leaves an empty file), ends without a line end (it was cut
// off), or holds a line that is not a whole page record: every summary key
// present with its type, counts whole numbers from 0. A page given twice, in
// one shard or in two, is refused too. Every problem is told on `err` with
// the file and line; nullopt when there was any. `takeRecord`, when given, sees
// the line of every page taken (the links a shard carries are read from it),
// and the line of the site's crawler files a shard ends with.
std::optional<std::vector<site::PageSummary>>
readShards(const std::vector<std::string>& paths, std::ostream& err,
           const std::function<void(const std::string&)>& takeRecord = {});

} // namespace keyloom::cli
