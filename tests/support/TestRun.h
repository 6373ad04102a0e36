#pragma once
#include <gtest/gtest.h>

#include "core/InputDuringWait.h"
#include "core/PasswordHash.h"

namespace test {

// What every test program sets before its tests run, with or without screens.
inline int runAllTests(int& argc, char** argv) {
  // A test clicks right after a command, where a person's click comes after the event loop has
  // gone round; a slow command on a loaded machine must not drop it. The tests of the drop
  // itself set the real bound.
  tovak::setNoticedWaitMs(60'000);
  // Every new book hashes a password; libsodium's smallest limits (one pass over 8 KiB) keep
  // that cheap. The program's own limits are checked by the password hash tests.
  tovak::setPasswordHashCost({1, 8192});
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace test
