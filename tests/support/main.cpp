// One main for every test program: a QApplication on the offscreen platform, so tests of
// windows and of plain code link the same way, and an end with no other thread left running.
#include "tests/support/ProgramEnd.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRAVELMONT_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DRAVELMONT_ASAN 1
#endif

#if defined(DRAVELMONT_ASAN)
// The sanitizer runtime of clang 14 to 16 guesses the bounds of a thread's storage block of a
// library loaded at run time (the print support's TLS libraries) from the bytes before the block.
// Where the heap places that block 16 bytes into a page, the guess is garbage and the leak check
// at exit faults reading it. Without the guess the block is still found, through the C library's
// own table of it on the heap. Options given in ASAN_OPTIONS come on top.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Threads that run before main are not the program's to end.
    const QStringList before = ProgramEnd::OtherThreadIds();
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
        ProgramEnd::StopQtWork();
    }
    const QStringList left = ProgramEnd::WaitForOtherThreads(30000, before);
    if (!left.isEmpty()) {
        std::fprintf(stderr, "threads still running at exit: %s\n", left.join(QStringLiteral(", ")).toLocal8Bit().constData());
        // Only on the offscreen platform nothing of Qt's may live on past the application; a
        // desktop platform may keep its session-bus connection until the process ends.
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
            return 1;
    }
    return result;
}
