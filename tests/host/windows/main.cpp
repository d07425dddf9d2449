// The Win32 host tests. The same program also serves as the child process
// that some tests start (with a command line or a registry setting of their
// choosing); the environment tells it which child task to run.

#include <gtest/gtest.h>

#include "tests/host/windows/test_support.h"

int main(int argc, char** argv) {
    if (const std::optional<int> childExitCode = dorvane::test::win32::RunChildTask())
        return *childExitCode;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
