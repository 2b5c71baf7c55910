// The child-process test helper against bodies of this program that pass, fail, skip, hang and
// check which user they run as.
#include "tests/support/ChildTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>

namespace {

using ChildTest::Mode;
using ChildTest::Outcome;

// Each case is a body run in the child of the same test; the parent checks the outcome.
TEST(ChildTest, APassingBodyPassesAndItsOutputComesBack)
{
    if (ChildTest::InChild()) {
        std::cout << "body ran\n";
        SUCCEED();
        return;
    }
    const Outcome o = ChildTest::Run(ChildTest::CurrentTest(), Mode::Plain);
    EXPECT_EQ(o.result, Outcome::Passed) << o.why << '\n' << o.output;
    EXPECT_NE(o.output.find("body ran"), std::string::npos) << o.output;
}

TEST(ChildTest, AFailingBodyFailsWithItsMessage)
{
    if (ChildTest::InChild()) {
        ADD_FAILURE() << "the body's own failure";
        return;
    }
    const Outcome o = ChildTest::Run(ChildTest::CurrentTest(), Mode::Plain);
    EXPECT_EQ(o.result, Outcome::Failed);
    EXPECT_NE(o.output.find("the body's own failure"), std::string::npos) << o.output;
}

TEST(ChildTest, ASkippingBodySkips)
{
    if (ChildTest::InChild())
        GTEST_SKIP() << "nothing to do here";
    const Outcome o = ChildTest::Run(ChildTest::CurrentTest(), Mode::Plain);
    EXPECT_EQ(o.result, Outcome::Skipped) << o.why << '\n' << o.output;
}

TEST(ChildTest, ABodyThatCrashesFails)
{
    if (ChildTest::InChild())
        std::abort();
    const Outcome o = ChildTest::Run(ChildTest::CurrentTest(), Mode::Plain);
    EXPECT_EQ(o.result, Outcome::Failed) << o.output;
}

TEST(ChildTest, ABodyThatNeverEndsIsKilledAtTheTimeOut)
{
    if (ChildTest::InChild()) {
        std::promise<void> never;
        never.get_future().wait();
    }
    // However fast the machine, a body that waits for nothing never finishes.
    const Outcome o = ChildTest::Run(ChildTest::CurrentTest(), Mode::Guarded, std::chrono::milliseconds(500));
    EXPECT_EQ(o.result, Outcome::TimedOut) << o.output;
}

TEST(ChildTest, AnotherTestsNameIsNotThisChild)
{
    // Only the test the marker names runs its body in the child; a name no test has runs nothing.
    const Outcome o = ChildTest::Run("ChildTest.NoSuchTest", Mode::Plain);
    EXPECT_EQ(o.result, Outcome::Failed);
    EXPECT_FALSE(ChildTest::InChild());
}

TEST(ChildTest, AnUnprivilegedBodyIsStoppedByAFolderWithoutWriteRights)
{
    if (!ChildTest::RunsHereUnprivileged())
        return;
    EXPECT_FALSE(ChildTest::RunsAsRoot());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    QFile probe(QDir(dir.path()).filePath("probe"));
    const bool created = probe.open(QIODevice::WriteOnly);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (created)
        GTEST_SKIP() << "this file system ignores folder permissions";
}

} // namespace
