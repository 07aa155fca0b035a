// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ConsoleServices.h"
#include "platform/DeviceServices.h"
#include "platform/ega/Framebuffer.h"
#include "platform/ega/Palette.h"
#include "platform/machine/ProgramRunner.h"
#include "platform/sound/NoteQueue.h"

namespace gibbetry {

// The bound on virtual time of a run that names none (--max-seconds): ten hours.
inline constexpr int kDefaultMaxSeconds = 36000;

// What a headless run is given: a key script (see KeyScript.h), the seed of the random source
// (none: the virtual time of day) and the bound on virtual time.
struct HeadlessOptions {
  std::string keys;
  std::optional<std::uint32_t> seed = 1;
  double max_seconds = kDefaultMaxSeconds;
  // When set, the printer is there and its output is collected in HeadlessResult::printout.
  bool printer_attached = false;
  // A line added to the fatal report (see MachineSettings).
  std::string fatal_hint;
  // When set, each note played goes here as soon as it has sounded (or at the end of the run),
  // and HeadlessResult::notes stays empty.
  std::function<void(const ScheduledNote&)> note_heard;
};

// What the run left behind, as the player would have seen and heard it.
struct HeadlessResult {
  int exit_status = 0;
  std::string text_dump;  // the 25 rows, UTF-8, trailing spaces removed
  ega::Framebuffer pixels;
  ega::Palette palette;
  std::vector<ScheduledNote> notes;  // unless HeadlessOptions::note_heard took them
  std::string printout;
  double end_time_s = 0;
  // A row of the text dump (1-25), for assertions.
  std::string Row(int row) const;
};

// Runs a program (the whole game, or any routine under test) on the headless machine in
// `folder`, with restarts, until it ends or the script is used up. Throws std::invalid_argument
// for a malformed key script, before anything is run.
HeadlessResult RunHeadless(const std::filesystem::path& folder, const HeadlessOptions& options, const Program& program);

}  // namespace gibbetry
