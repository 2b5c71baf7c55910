// The sanitizer build's leak check at exit against the per-thread storage of a library loaded at
// run time, its heap block placed 16 bytes into a page: the sanitizer runtime of clang 14 to 16
// takes such a block for an old C library's header, reads a range from the bytes before it,
// and its check at exit then faults on that range unless the test programs turn that reading off.
#include <QLibrary>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(LeakCheckAtExit, SurvivesThreadStorageWhereTheRuntimeMisreadsIt)
{
    QLibrary library(QStringLiteral(THREAD_STORAGE_MODULE));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    const auto value = reinterpret_cast<int* (*)()>(library.resolve("ThreadStorageValue"));
    ASSERT_NE(value, nullptr);

    // The block is small: it comes from the heap's smallest chunks, handed out one after the
    // other, so it lands on the chunk after the last one taken here.
    std::vector<void*> taken;
    taken.reserve(1 << 16);
    constexpr std::uintptr_t chunk = 32, page = 4096, misread = 16;
    while (taken.size() < taken.capacity()) {
        taken.push_back(std::malloc(4));
        if ((reinterpret_cast<std::uintptr_t>(taken.back()) + chunk) % page == misread)
            break;
    }
    int* block = value();
    for (void* p : taken)
        std::free(p);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % page, misread) << "the trap is set";
    *block = 1;
    // The check itself runs when the program exits, after this test.
}

} // namespace
