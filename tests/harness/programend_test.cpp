// The end every test program runs before it exits, against the threads Qt starts behind the
// tests' backs: the global thread pool's workers and a file dialog's folder reader.
#include "tests/support/ProgramEnd.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>

namespace {

bool Has(const QStringList& threads, const QString& prefix)
{
    for (const QString& t : threads)
        if (t.startsWith(prefix))
            return true;
    return false;
}

TEST(ProgramEnd, NoThreadOfQtsIsLeftRunning)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* name;
        const char* thread; // the name the work's thread gives itself (cut to 15 bytes)
        std::function<void()> start;
    };
    const Case cases[] = {
        {"pooled work that has finished", "Thread (pooled)",
         [] {
             // Workers that never retire on their own, so only the end can stop them.
             QThreadPool::globalInstance()->setExpiryTimeout(-1);
             std::atomic<int> done{0};
             for (int i = 0; i < 4; ++i)
                 QThreadPool::globalInstance()->start([&done] { ++done; });
             // Only the tasks end; their workers wait for more.
             ASSERT_TRUE(QTest::qWaitFor([&] { return done == 4; }, 60000));
         }},
        {"a file dialog closed and deleted later", "QFileInfoGather",
         [&folder] {
             auto* dialog = new QFileDialog(nullptr, QString(), folder.path());
             dialog->setOption(QFileDialog::DontUseNativeDialog);
             dialog->show();
             ASSERT_TRUE(QTest::qWaitFor([] { return Has(ProgramEnd::OtherThreads(), "QFileInfoGather"); }, 60000));
             dialog->close();
             dialog->deleteLater();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(Has(ProgramEnd::OtherThreads(), c.thread)) << "the work leaves its thread running";
        ProgramEnd::StopQtWork();
        EXPECT_EQ(ProgramEnd::WaitForOtherThreads(20000).join(QStringLiteral(", ")).toStdString(), "");
    }
    QThreadPool::globalInstance()->setExpiryTimeout(30000);
}

} // namespace
