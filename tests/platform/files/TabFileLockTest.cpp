// SPDX-License-Identifier: GPL-2.0-or-later
// The web page's file locks, with a stand-in for the page's side: the browser's lock by name.
#include "platform/files/TabFileLock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileChannels.h"

namespace gibbetry {
namespace {

// The page's locks: another tab holds each name for the first `busy_tries` attempts.
struct PageLocks {
  int busy_tries = 0;
  std::vector<std::string> calls;
};
PageLocks the_page;

bool TryLock(const std::string& folder, const std::string& name) {
  the_page.calls.push_back("try " + name + " in " + folder);
  return the_page.busy_tries-- <= 0;
}
void Unlock(const std::string& name) { the_page.calls.push_back("unlock " + name); }

class TabFileLockTest : public ::testing::Test {
 protected:
  void SetUp() override { the_page = {}; }
  testing_support::TestFolder folder_;
  FileChannels files_{folder_.Path(), TabFileLocker({TryLock, Unlock})};
  std::string Try() const { return "try GIBBETRY.HI in " + std::filesystem::absolute(folder_.Path()).string(); }
};

TEST_F(TabFileLockTest, ALockHeldByAnotherTabIsTriedAgainUntilFreeAndLetGoWithItsGuard) {
  the_page.busy_tries = 2;
  int waits = 0;
  {
    const std::unique_ptr<FileLockGuard> lock = files_.Lock("GIBBETRY.HI", [&] { return ++waits, true; });
    ASSERT_NE(lock, nullptr);
    // Held by this tab already: shared, not asked for again.
    const std::unique_ptr<FileLockGuard> again = files_.Lock("GIBBETRY.HI", [] { return false; });
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(the_page.calls, (std::vector<std::string>{Try(), Try(), Try()}));
  }
  EXPECT_EQ(the_page.calls.back(), "unlock GIBBETRY.HI") << "let go once both holds have gone";
  EXPECT_EQ(the_page.calls.size(), 4u);
}

TEST_F(TabFileLockTest, ALockNeverLetGoIsError70NamingTheFileAndTheOtherTab) {
  the_page.busy_tries = 1000;
  try {
    files_.Lock("GIBBETRY.HI", [] { return false; });
    FAIL() << "the lock was had";
  } catch (const RuntimeError& failure) {
    EXPECT_EQ(failure.Number(), 70);
    EXPECT_NE(failure.Detail().find("GIBBETRY.HI"), std::string::npos) << failure.Detail();
    EXPECT_NE(failure.Detail().find("another tab"), std::string::npos) << failure.Detail();
  }
  EXPECT_EQ(the_page.calls, std::vector<std::string>{Try()}) << "nothing to let go";
}

}  // namespace
}  // namespace gibbetry
