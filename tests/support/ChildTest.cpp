#include "tests/support/ChildTest.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define CHILD_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHILD_TEST_ASAN 1
#endif
#endif

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace ChildTest {

namespace {

constexpr const char* kMarker = "DRAVELMONT_CHILD_TEST";
// uid and gid of "nobody": owns nothing, so every permission bit counts for it.
constexpr unsigned kNobody = 65534;
// A guarded child may use this much address space, or under the sanitizer (which reserves
// terabytes of it) this much resident memory: a lost mend that reads a device without end
// dies of it instead of taking the machine's memory.
#ifdef CHILD_TEST_ASAN
constexpr unsigned long long kMemoryLimit = 2ull << 30;
#else
constexpr unsigned long long kMemoryLimit = 4ull << 30;
#endif
// Exit codes of the forked child before it became the test program. GoogleTest itself
// exits with 0 or 1.
constexpr int kExitCannotDrop = 125;
constexpr int kExitCannotReach = 124;
constexpr int kExitCannotExec = 123;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The child's lines set off from the parent's own.
std::string Indented(const std::string& output)
{
    std::string out;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        out += "  | " + line + '\n';
    return out;
}

#ifdef Q_OS_UNIX

// argv and environment built before the fork: after it only async-signal-safe calls run.
struct Command {
    std::vector<std::string> strings;
    std::vector<char*> argv;
    std::vector<char*> envp;

    Command(const std::string& program, const std::string& test, Mode mode)
    {
        std::vector<std::string> args {program, "--gtest_filter=" + test, "--gtest_color=no"};
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            // Sharding, repeats, a filter or an XML report of the parent must not reach the
            // child: it would run no test or overwrite the parent's report.
            if (entry.rfind("GTEST_", 0) == 0 || entry.rfind(std::string(kMarker) + '=', 0) == 0)
                continue;
#ifdef CHILD_TEST_ASAN
            if (mode == Mode::Guarded && entry.rfind("ASAN_OPTIONS=", 0) == 0)
                continue;
#endif
            env.push_back(entry);
        }
        env.push_back(std::string(kMarker) + '=' + test);
#ifdef CHILD_TEST_ASAN
        if (mode == Mode::Guarded) {
            const char* options = std::getenv("ASAN_OPTIONS");
            env.push_back(std::string("ASAN_OPTIONS=") + (options && *options ? std::string(options) + ':' : "")
                          + "hard_rss_limit_mb=" + std::to_string(kMemoryLimit >> 20));
        }
#endif
        strings.reserve(args.size() + env.size());
        for (auto& a : args) {
            strings.push_back(a);
            argv.push_back(strings.back().data());
        }
        argv.push_back(nullptr);
        for (auto& e : env) {
            strings.push_back(e);
            envp.push_back(strings.back().data());
        }
        envp.push_back(nullptr);
    }
};

[[noreturn]] void BecomeChild(const Command& command, int out, Mode mode)
{
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    if (mode == Mode::Unprivileged) {
        gid_t none[1] = {};
        if (setgroups(0, none) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0 || setuid(0) == 0)
            _exit(kExitCannotDrop);
    }
#ifndef CHILD_TEST_ASAN
    if (mode == Mode::Guarded) {
        const rlimit limit {rlim_t(kMemoryLimit), rlim_t(kMemoryLimit)};
        setrlimit(RLIMIT_AS, &limit);
    }
#endif
    execve(command.argv[0], command.argv.data(), command.envp.data());
    _exit(errno == EACCES ? kExitCannotReach : kExitCannotExec);
}

// Reads what is there without waiting; false at the end of the pipe.
bool Drain(int fd, std::string& output)
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0)
            output.append(buffer, std::size_t(got));
        else if (got == 0)
            return false;
        else
            return errno == EINTR || errno == EAGAIN;
    }
}

Outcome Decode(int status, const std::string& test, Mode mode, const std::string& output)
{
    Outcome o;
    o.output = output;
    if (WIFSIGNALED(status)) {
        o.why = "the child died of signal " + std::to_string(WTERMSIG(status));
        return o;
    }
    const int code = WEXITSTATUS(status);
    if (code == kExitCannotDrop && mode == Mode::Unprivileged) {
        o.result = Outcome::CannotDropRoot;
        o.why = "root cannot become uid 65534 here";
    } else if (code == kExitCannotReach) {
        o.result = Outcome::CannotReachProgram;
        o.why = "the test program (or a folder above it) is out of reach for the child's user";
    } else if (code == kExitCannotExec) {
        o.why = "the test program could not be started again";
    } else if (code != 0) {
        o.why = "the child failed (exit code " + std::to_string(code) + ")";
    } else if (Contains(o.output, "[  SKIPPED ] " + test)) {
        o.result = Outcome::Skipped;
        o.why = "the child skipped the test";
    } else if (Contains(o.output, "[       OK ] " + test)) {
        o.result = Outcome::Passed;
    } else {
        o.why = "the child ran no test of that name";
    }
    return o;
}

#endif

void Report(const Outcome& o, Mode mode)
{
    switch (o.result) {
    case Outcome::Passed:
        std::cout << "[ child    ] " << CurrentTest() << (mode == Mode::Unprivileged ? " ran as uid 65534" : " ran guarded")
                  << ":\n" << Indented(o.output) << std::flush;
        break;
    case Outcome::Skipped:
        GTEST_SKIP() << o.why << "; its output:\n" << Indented(o.output);
    case Outcome::CannotDropRoot:
    case Outcome::CannotReachProgram:
        GTEST_SKIP() << o.why;
    case Outcome::Failed:
    case Outcome::TimedOut:
        ADD_FAILURE() << o.why << "; the child's output:\n" << Indented(o.output);
        break;
    }
}

} // namespace

std::string CurrentTest()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + '.' + info->name() : std::string();
}

bool InChild()
{
    const QByteArray marker = qgetenv(kMarker);
    return !marker.isEmpty() && marker.toStdString() == CurrentTest();
}

bool RunsAsRoot()
{
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

#ifdef Q_OS_UNIX
namespace {

Outcome RunProgram(const std::string& program, const std::string& test, Mode mode, std::chrono::milliseconds timeOut)
{
    Outcome o;
    const Command command(program, test, mode);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        o.why = "no pipe for the child's output";
        return o;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        o.why = "no child process";
        return o;
    }
    if (pid == 0)
        BecomeChild(command, fds[1], mode);
    close(fds[1]);
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);

    // The output is read while the child runs, so a full pipe never stops it; the end of
    // the pipe or the child's exit ends the wait (a grandchild may keep the pipe open).
    const auto deadline = std::chrono::steady_clock::now() + timeOut;
    std::string output;
    int status = 0;
    bool open = true;
    bool exited = false;
    while (!exited) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            Drain(fds[0], output);
            close(fds[0]);
            o.result = Outcome::TimedOut;
            o.why = "the child did not finish within " + std::to_string(timeOut.count()) + " ms";
            o.output = output;
            return o;
        }
        if (open) {
            pollfd p {fds[0], POLLIN, 0};
            poll(&p, 1, int(std::min<long long>(left.count(), 100)));
            open = Drain(fds[0], output);
        } else {
            poll(nullptr, 0, int(std::min<long long>(left.count(), 20)));
        }
        const pid_t done = waitpid(pid, &status, WNOHANG);
        exited = done == pid;
    }
    if (open)
        Drain(fds[0], output);
    close(fds[0]);
    return Decode(status, test, mode, output);
}

} // namespace
#endif

Outcome Run(const std::string& test, Mode mode, std::chrono::milliseconds timeOut)
{
    Outcome o;
#ifdef Q_OS_UNIX
    const QString program = QCoreApplication::applicationFilePath();
    if (program.isEmpty()) {
        o.why = "no QCoreApplication names the test program";
        return o;
    }
    o = RunProgram(QFile::encodeName(program).toStdString(), test, mode, timeOut);
    if (o.result != Outcome::CannotReachProgram)
        return o;
    // A clone below a closed folder (a home of mode 0700, say): a copy of the program in a
    // folder open to everyone runs the same body; the program links its own libraries.
    QTemporaryDir open;
    const QString copy = open.filePath(QFileInfo(program).fileName());
    const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    if (!open.isValid() || !QFile::setPermissions(open.path(), readable) || !QFile::copy(program, copy)
        || !QFile::setPermissions(copy, readable))
        return o;
    return RunProgram(QFile::encodeName(copy).toStdString(), test, mode, timeOut);
#else
    (void)test;
    (void)mode;
    (void)timeOut;
    o.result = Outcome::CannotReachProgram;
    o.why = "no child processes on this system";
#endif
    return o;
}

bool RunsHereUnprivileged()
{
    if (InChild() || !RunsAsRoot())
        return true;
    Report(Run(CurrentTest(), Mode::Unprivileged), Mode::Unprivileged);
    return false;
}

bool RunsHereGuarded()
{
    if (InChild())
        return true;
    const Outcome o = Run(CurrentTest(), Mode::Guarded);
#ifndef Q_OS_UNIX
    if (o.result == Outcome::CannotReachProgram)
        return true; // without child processes the body runs unguarded
#endif
    Report(o, Mode::Guarded);
    return false;
}

} // namespace ChildTest
