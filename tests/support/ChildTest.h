#pragma once
// A test body run again in a child copy of this test program: the same executable, filtered to
// the one test, marked through the environment so that the child runs the body itself. The
// child's exit code and its GoogleTest output decide the test here.
//
// Two uses:
// - Unprivileged: root writes into read-only folders and reads unreadable files, so a test of
//   such a refusal proves nothing as root. Run as root, the body runs as uid and gid 65534
//   instead; run as anyone else, it runs here. Whatever the child needs (the test program,
//   the libraries, files a fixture reads) must be reachable for uid 65534; what the body
//   creates it creates as that user.
// - Guarded: the body always runs in a child with a memory limit that is killed after a
//   time-out, so a body that blocks or fills memory when its mend is lost fails instead of
//   stopping the suite.
//
// In a test:  if (!ChildTest::RunsHereUnprivileged()) return;  (or RunsHereGuarded)
// Everything before that line runs in both processes, everything after it only where the
// function said true.
#include <chrono>
#include <string>

namespace ChildTest {

enum class Mode { Plain, Unprivileged, Guarded };

struct Outcome {
    enum Result { Passed, Failed, Skipped, TimedOut, CannotDropRoot, CannotReachProgram };
    Result result = Failed;
    std::string why;    // for every result but Passed
    std::string output; // the child's standard output and error
};

// What a child that needs no longer than this is surely still doing is hanging.
constexpr std::chrono::seconds kTimeOut{180};

// Full name of the running test ("Suite.Name").
std::string CurrentTest();
// True in the child started for the running test.
bool InChild();
bool RunsAsRoot();

// Runs that one test of this program in a child and waits for it (at most timeOut).
Outcome Run(const std::string& test, Mode mode, std::chrono::milliseconds timeOut = kTimeOut);

// True where the body is to run; false once a child has run it, its result then being
// this test's (a failure, a skip, or a pass with the child's output printed).
bool RunsHereUnprivileged();
bool RunsHereGuarded();

} // namespace ChildTest
