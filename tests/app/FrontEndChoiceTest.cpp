// SPDX-License-Identifier: GPL-2.0-or-later
// The choice of front end from a table of made-up ones: which is created, which is tried next
// and what the player is told.
#include "app/FrontEndChoice.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace gibbetry {
namespace {

// A front end that only says which entry made it.
class NamedFrontEnd final : public FrontEnd {
 public:
  explicit NamedFrontEnd(std::string maker) : made_by(std::move(maker)) {}
  double NowSeconds() override { return 0; }
  void PollInput(InputSink&) override {}
  void WaitForInput(std::optional<double>, InputSink&) override {}
  void ScreenChanged(const ScreenView&) override {}
  void PlayNote(const ScheduledNote&) override {}
  void Silence() override {}
  void ProgramFinished(const ScreenView&) override {}
  // The test reads this back to learn which maker ran.
  std::string made_by;
};

// These two stand in for a table entry's check of whether its front end can play here.
bool Here() { return true; }
bool NotHere() { return false; }
std::unique_ptr<FrontEnd> MakeWindow(const FrontEndOptions&) { return std::make_unique<NamedFrontEnd>("window"); }
// The text thrown must reach the player, as the whole failure or inside the notice on stderr.
std::unique_ptr<FrontEnd> FailWindow(const FrontEndOptions&) { throw std::runtime_error("cannot open a window"); }
std::unique_ptr<FrontEnd> MakeTerminal(const FrontEndOptions&) { return std::make_unique<NamedFrontEnd>("terminal"); }
std::unique_ptr<FrontEnd> FailTerminal(const FrontEndOptions&) { throw std::runtime_error("not a terminal"); }

// Without a name, the first entry that can play here is created; if its maker throws, the next
// that can play is tried and a notice goes to stderr. With no next, the maker's own error comes
// out. A named entry is made without regard to its check, and its failure is final.
TEST(FrontEndChoice, NamedOrFirstThatCanPlayHere) {
  struct Case {
    const char* what;
    std::vector<FrontEndEntry> table;
    std::optional<std::string> name;
    std::string created;  // empty: none, it throws
    std::string message;  // what the player is told: the failure, or on stderr
  };
  const Case cases[] = {
      {"the first that can play here",
       {{"sdl", "", NotHere, MakeWindow}, {"terminal", "", Here, MakeTerminal}},
       std::nullopt,
       "terminal",
       ""},
      {"a named one, even where it cannot play",
       {{"sdl", "", NotHere, MakeWindow}, {"terminal", "", Here, MakeTerminal}},
       "sdl",
       "window",
       ""},
      {"the next after one that fails",
       {{"sdl", "", Here, FailWindow}, {"terminal", "", Here, MakeTerminal}},
       std::nullopt,
       "terminal",
       "gibbetry: cannot open a window; playing in the terminal\n"},
      {"a failure with no next",
       {{"sdl", "", Here, FailWindow}, {"terminal", "", NotHere, MakeTerminal}},
       std::nullopt,
       "",
       "cannot open a window"},
      {"a named one that fails: no other is tried",
       {{"sdl", "", Here, MakeWindow}, {"terminal", "", Here, FailTerminal}},
       "terminal",
       "",
       "not a terminal"},
      {"none can play here",
       {{"sdl", "", NotHere, MakeWindow}, {"terminal", "", NotHere, MakeTerminal}},
       std::nullopt,
       "",
       "there is no display and no terminal to play in (try --video=headless)"},
      {"an empty table", {}, std::nullopt, "", "there is no display and no terminal to play in (try --video=headless)"},
      {"a name the table lacks",
       {{"terminal", "", Here, MakeTerminal}},
       "sdl",
       "",
       "this build has no front end \"sdl\""},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    std::string created, failure;
    try {
      // The cast to a reference throws std::bad_cast for any other type, which the handler below
      // does not catch, so the test fails. If creation throws, created stays empty.
      created = dynamic_cast<NamedFrontEnd&>(*CreateFrontEnd(c.table, c.name, FrontEndOptions{})).made_by;
    } catch (const std::runtime_error& error) {
      failure = error.what();
    }
    // Fetching the text also ends the capture, so it stands after the handler, where both paths
    // arrive: GoogleTest aborts when a capture starts while another is running.
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(created, c.created) << c.what;
    // A case that creates a front end is held to its stderr text, so an empty message demands
    // silence; a case that throws is held to the error's text.
    EXPECT_EQ(created.empty() ? failure : told, c.message) << c.what;
  }
}

}  // namespace
}  // namespace gibbetry
