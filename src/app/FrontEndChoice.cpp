// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/FrontEndChoice.h"

#include <stdexcept>
#include <vector>

#include "platform/text/UserMessage.h"

namespace gibbetry {

// Turns the table into one started front end. A name picks its entry directly, and a failure there
// goes straight to the caller; without a name, the available entries are tried in table order
// until one's create returns.
std::unique_ptr<FrontEnd> CreateFrontEnd(std::span<const FrontEndEntry> table, const std::optional<std::string>& name,
                                         const FrontEndOptions& options) {
  if (name) {
    for (const FrontEndEntry& entry : table)
      if (entry.name == *name) return entry.create(options);
    throw std::runtime_error("this build has no front end \"" + *name + "\"");
  }
  std::vector<const FrontEndEntry*> candidates;
  for (const FrontEndEntry& entry : table)
    if (entry.available()) candidates.push_back(&entry);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    try {
      return candidates[i]->create(options);
    } catch (const std::exception& failure) {
      // The last candidate's failure passes on unchanged, which also keeps candidates[i + 1] below
      // within range.
      if (i + 1 == candidates.size()) throw;
      TellUser(std::string(failure.what()) + "; playing in the " + std::string(candidates[i + 1]->name));
    }
  }
  throw std::runtime_error("there is no display and no terminal to play in (try --video=headless)");
}

}  // namespace gibbetry
