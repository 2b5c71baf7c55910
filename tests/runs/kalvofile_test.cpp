// The run file class against ".zvr" and text runs built byte by byte in temporary folders.
#include "runs/KalvoFile.h"

#include "framework/DateTime.h"
#include "tests/support/ChildTest.h"
#include "tests/support/RunBytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace RunBytes;

namespace {

QByteArray HeaderMemory(const TKalvoFile& run)
{
    return QByteArray(reinterpret_cast<const char*>(run.Header.get()), sizeof(RunHeader));
}

TEST(KalvoFileNew, HeaderBytesAreTheDefaultHeader)
{
    TKalvoFile run;
    const double before = DateTimeNow();
    ASSERT_TRUE(run.New(10, 0));
    const double after = DateTimeNow();

    QByteArray expected(1024, '\0');
    PutI32(expected, Off::FormatId, 1);
    PutI32(expected, Off::Version, 2);
    PutRaw(expected, Off::MakerName, "Dravelmont");
    PutRaw(expected, Off::YearText, "2005");
    QByteArray actual = HeaderMemory(run);
    const double stamp = GetF64(actual, Off::DateTime);
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    PutF64(actual, Off::DateTime, 0.0);
    EXPECT_EQ(actual.toHex(), expected.toHex());
    EXPECT_EQ(run.Kind, -1);
    EXPECT_EQ(run.SampleCapacity(), 10);
    EXPECT_EQ(run.MarkerCapacity(), 0);
}

TEST(KalvoFileNew, NegativeRoomFails)
{
    TKalvoFile run;
    EXPECT_FALSE(run.New(-1, 0));
    EXPECT_FALSE(run.New(0, -5));
}

TEST(KalvoFileSave, FileSizeFollowsTheCounts)
{
    TestFolder dir;
    TKalvoFile run;
    ASSERT_TRUE(run.New(10, 0));
    ASSERT_TRUE(run.Save(dir.Path("a.zvr")));
    EXPECT_EQ(dir.Read("a.zvr").size(), 1024);
    EXPECT_EQ(dir.Read("a.zvr"), HeaderMemory(run));

    run.SetSampleCount(3);
    run.Samples[2] = {1, -2, 3, -4};
    ASSERT_TRUE(run.Save(dir.Path("b.zvr")));
    QByteArray b = dir.Read("b.zvr");
    ASSERT_EQ(b.size(), 1048);
    EXPECT_EQ(GetI32(b, Off::SampleCount), 3);
    EXPECT_EQ(GetI32(b, Off::SampleBytes), 24);
    EXPECT_EQ(b.mid(1024, 16), QByteArray(16, '\0'));
    EXPECT_EQ(b.mid(1040, 8), SampleBytes({1, -2, 3, -4}));

    run.SetMarkerCount(2);
    run.Markers[1].Position = 77;
    std::memcpy(run.Markers[1].Name, "Lap", 4);
    run.Markers[1].Kind = 1;
    ASSERT_TRUE(run.Save(dir.Path("c.zvr")));
    QByteArray c = dir.Read("c.zvr");
    ASSERT_EQ(c.size(), 1108);
    EXPECT_EQ(GetI32(c, Off::MarkerCount), 2);
    EXPECT_EQ(GetI32(c, Off::MarkerBytes), 60);
    EXPECT_EQ(c.mid(1048, 30), QByteArray(30, '\0'));
    EXPECT_EQ(c.mid(1078, 30), MarkerBytes({77, "Lap", 1}));
}

TEST(KalvoFileSave, SetMarkerCountZeroLeavesEmptyMarkers)
{
    TKalvoFile run;
    ASSERT_TRUE(run.New(0, 4));
    run.SetMarkerCount(0);
    EXPECT_EQ(run.Header->MarkerCount, 0);
    EXPECT_EQ(run.Header->MarkerBytes, 0);
    EXPECT_EQ(run.MarkerCapacity(), 0);
}

TEST(KalvoFileSave, ExtensionDecidesFormatIdAndIgnoresCase)
{
    struct Case {
        const char* name;
        bool saved;
        int32_t formatId;
    };
    const Case cases[] = {
        {"run.zvr", true, 1}, {"RUN.ZVR", true, 1}, {"old.TxT", true, 0},
        {"run.dat", false, 0}, {"run", false, 0}, {"run.zvr.bak", false, 0}, {"dir.zvr/run", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder dir;
        TKalvoFile run;
        ASSERT_TRUE(run.New(0, 0));
        run.Header->Version = 5;
        EXPECT_EQ(run.Save(dir.Path(c.name)), c.saved);
        EXPECT_EQ(dir.Exists(c.name), c.saved);
        if (c.saved) {
            QByteArray bytes = dir.Read(c.name);
            EXPECT_EQ(GetI32(bytes, Off::FormatId), c.formatId);
            EXPECT_EQ(GetI32(bytes, Off::Version), 2);
        } else {
            EXPECT_EQ(run.Header->Version, 5); // refused before anything changed
        }
    }
}

TEST(KalvoFileSave, UpperCaseNameLoadsBack)
{
    TestFolder dir;
    TKalvoFile run;
    ASSERT_TRUE(run.New(2, 0));
    run.SetSampleCount(2);
    run.Samples[0] = {5, 6, 7, 8};
    ASSERT_TRUE(run.Save(dir.Path("RUN.ZVR")));
    TKalvoFile back;
    ASSERT_TRUE(back.Load(dir.Path("RUN.ZVR")));
    EXPECT_EQ(back.Kind, 1);
    EXPECT_EQ(back.Samples[0].Throttle, 8);
}

TEST(KalvoFileSave, SizesBeyondTheArraysAreRefused)
{
    TestFolder dir;
    TKalvoFile run;
    ASSERT_TRUE(run.New(2, 1));
    run.Header->SampleCount = 3;
    run.Header->SampleBytes = 24; // room for 2 only
    EXPECT_FALSE(run.Save(dir.Path("a.zvr")));
    run.Header->SampleBytes = 16;
    run.Header->MarkerBytes = 31;
    EXPECT_FALSE(run.Save(dir.Path("a.zvr")));
    run.Header->MarkerBytes = -30;
    EXPECT_FALSE(run.Save(dir.Path("a.zvr")));
    EXPECT_FALSE(dir.Exists("a.zvr"));
}

TEST(KalvoFileSave, NoHeaderFails)
{
    TestFolder dir;
    TKalvoFile run;
    EXPECT_FALSE(run.Save(dir.Path("a.zvr")));
    EXPECT_FALSE(dir.Exists("a.zvr"));
}

#ifdef Q_OS_LINUX
// A full disk, as far as this process is concerned: writes past the limit fail with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_saved{};
    void (*m_signal)(int) = nullptr;
};

TEST(KalvoFileSave, ShortWriteFailsAndKeepsThePreviousFile)
{
    TestFolder dir;
    const QByteArray previous = Zvr({{1, 2, 3, 4}}, {});
    const QString path = dir.Write("run.zvr", previous);
    TKalvoFile run;
    ASSERT_TRUE(run.New(0, 0));
    run.SetSampleCount(100000);
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(run.Save(path));
    }
    EXPECT_EQ(dir.Read("run.zvr"), previous);
    EXPECT_TRUE(run.Save(path));
    EXPECT_EQ(dir.Read("run.zvr").size(), 1024 + 800000);
}
#endif

// Takes the right to create files away from a folder for the lifetime of the object.
class ClosedFolder {
public:
    explicit ClosedFolder(const QString& path)
        : m_path(path), m_saved(QFile::permissions(path))
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
    }
    ~ClosedFolder() { QFile::setPermissions(m_path, m_saved); }
    ClosedFolder(const ClosedFolder&) = delete;
    ClosedFolder& operator=(const ClosedFolder&) = delete;
    // False where no folder permission stops this user (root, or a file system without them).
    bool Holds() const
    {
        QFile probe(m_path + QStringLiteral("/probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

private:
    QString m_path;
    QFile::Permissions m_saved;
};

// A run is never written over in place: a program killed during such a write leaves neither
// the old run nor the new one. A folder that allows no temporary file beside the run therefore
// refuses the save, and the old run stays as it was.
TEST(KalvoFileSave, AClosedFolderRefusesTheSaveAndKeepsTheOldRunWhole)
{
    if (!ChildTest::RunsHereUnprivileged())
        return;
    TestFolder dir;
    const QByteArray previous = Zvr({{1, 2, 3, 4}}, {});
    const QString path = dir.Write("run.zvr", previous);
    TKalvoFile run;
    ASSERT_TRUE(run.New(2, 0));
    run.SetSampleCount(2);
    run.Samples[1].Voltage = 777;
    {
        ClosedFolder closed(QFileInfo(path).absolutePath());
        if (!closed.Holds())
            GTEST_SKIP() << "this file system ignores folder permissions";
        ASSERT_TRUE(QFileInfo(path).isWritable()) << "the run itself could be written";
        EXPECT_FALSE(run.Save(path));
        EXPECT_FALSE(run.Save(dir.Path("new.zvr")));
    }
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList {"run.zvr"});
    EXPECT_EQ(dir.Read("run.zvr"), previous);
    // The folder open again, the same run saves.
    EXPECT_TRUE(run.Save(path));
    TKalvoFile back;
    ASSERT_TRUE(back.Load(path));
    ASSERT_EQ(back.Header->SampleCount, 2);
    EXPECT_EQ(back.Samples[1].Voltage, 777);
}

TEST(KalvoFileLoad, MissingFileLeavesTheRunAlone)
{
    TestFolder dir;
    TKalvoFile run;
    ASSERT_TRUE(run.Load(dir.Write("a.zvr", Zvr({{1, 2, 3, 4}, {5, 6, 7, 8}}, {{2, "M 1", 0}}))));
    const RunHeader* header = run.Header.get();
    EXPECT_FALSE(run.Load(dir.Path("missing.zvr")));
    EXPECT_EQ(run.Kind, 1);
    EXPECT_EQ(run.Header.get(), header);
    EXPECT_EQ(run.Header->SampleCount, 2);
    EXPECT_EQ(run.Samples[1].Current, 7);
    EXPECT_EQ(int32_t(run.Markers[0].Position), 2);
}

TEST(KalvoFileLoad, ReadsSamplesAndMarkersInPlace)
{
    TestFolder dir;
    QByteArray file = Zvr({{215, 1012, -35, 50}, {-1, 32767, -32768, 0}}, {{2, "Start", 0}, {1, "Lap 1", 1}});
    PutRaw(file, Off::Name, "Sunday");
    PutF64(file, Off::Duration, 12.5);
    TKalvoFile run;
    ASSERT_TRUE(run.Load(dir.Write("a.zvr", file)));
    EXPECT_EQ(run.Kind, 1);
    EXPECT_FALSE(run.FileInfo);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(run.Header.get()), 1024), file.left(1024));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(run.Samples.get()), 16), file.mid(1024, 16));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(run.Markers.get()), 60), file.mid(1040, 60));
    EXPECT_EQ(run.Samples[1].Current, -32768);
    EXPECT_EQ(run.Markers[1].Kind, 1);
}

TEST(KalvoFileLoad, VersionOneMarkersAreWidened)
{
    TestFolder dir;
    QByteArray file = Zvr({{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}}, {{3, "Alpha", 0}, {1, "Beta", 0}}, 1);
    ASSERT_EQ(file.size(), 1024 + 24 + 58);
    PutI32(file, Off::MarkerBytes, 9999); // not read for version 1
    file[1024 + 24 + 28] = char(0x5A);     // a stray byte where no kind is stored
    TKalvoFile run;
    ASSERT_TRUE(run.Load(dir.Write("old.zvr", file)));
    EXPECT_EQ(run.Header->Version, 1);
    EXPECT_EQ(run.Header->MarkerCount, 2);
    EXPECT_EQ(int32_t(run.Markers[0].Position), 3);
    EXPECT_EQ(QByteArray(run.Markers[0].Name), "Alpha");
    EXPECT_EQ(run.Markers[0].Kind, 0);
    EXPECT_EQ(int32_t(run.Markers[1].Position), 1);
    EXPECT_EQ(QByteArray(run.Markers[1].Name), "Beta");
    EXPECT_EQ(run.Markers[1].Kind, 0);
}

TEST(KalvoFileLoad, MarkerPositionsAreTakenAsStored)
{
    // The run file does not check positions against the run; its users must.
    for (int32_t version : {1, 2}) {
        SCOPED_TRACE(version);
        TestFolder dir;
        const QByteArray file =
            Zvr({{1, 2, 3, 4}}, {{INT32_MIN, "low", 0}, {-1, "minus", 0}, {INT32_MAX, "high", 0}}, version);
        TKalvoFile run;
        ASSERT_TRUE(run.Load(dir.Write("a.zvr", file + QByteArray(9, '\xFF'))));
        ASSERT_EQ(run.Header->MarkerCount, 3);
        EXPECT_EQ(int32_t(run.Markers[0].Position), INT32_MIN);
        EXPECT_EQ(int32_t(run.Markers[1].Position), -1);
        EXPECT_EQ(int32_t(run.Markers[2].Position), INT32_MAX);
        EXPECT_EQ(QByteArray(run.Markers[2].Name), "high");
    }
}

TEST(KalvoFileLoad, AcceptsWhatItDoesNotExamine)
{
    struct Case {
        const char* what;
        int32_t formatId;
        QByteArray maker;
        int32_t version;
    };
    const Case cases[] = {
        {"format 0", 0, "Dravelmont", 2},
        {"format 7", 7, "Dravelmont", 2},
        {"other maker", 1, "Someone else entirely!!!!", 2},
        {"version 0", 1, "Dravelmont", 0},
        {"version -3", 1, "Dravelmont", -3},
        {"version 9", 1, "Dravelmont", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder dir;
        QByteArray file = Zvr({{1, 2, 3, 4}}, {{1, "M", 0}}, c.version);
        PutI32(file, Off::FormatId, c.formatId);
        PutRaw(file, Off::MakerName, c.maker);
        TKalvoFile run;
        ASSERT_TRUE(run.Load(dir.Write("a.zvr", file)));
        EXPECT_EQ(run.Header->FormatId, c.formatId);
        EXPECT_EQ(int32_t(run.Markers[0].Position), 1);
    }
}

TEST(KalvoFileLoad, BareHeaderIsAnEmptyRun)
{
    TestFolder dir;
    TKalvoFile run;
    ASSERT_TRUE(run.Load(dir.Write("a.ZVR", Header(1, 2, 0, 0, 0, 0))));
    EXPECT_EQ(run.Header->SampleCount, 0);
    EXPECT_EQ(run.Header->MarkerCount, 0);
    EXPECT_EQ(run.SampleCapacity(), 0);
}

TEST(KalvoFileLoad, TrailingBytesAreIgnored)
{
    TestFolder dir;
    TKalvoFile run;
    ASSERT_TRUE(run.Load(dir.Write("a.zvr", Zvr({{1, 2, 3, 4}}, {}) + QByteArray(7, 'x'))));
    EXPECT_EQ(run.Header->SampleCount, 1);
}

TEST(KalvoFileLoad, InconsistentOrShortFilesAreRejected)
{
    const QByteArray good = Zvr({{1, 2, 3, 4}, {5, 6, 7, 8}}, {{1, "A", 0}, {2, "B", 1}});
    const QByteArray goodV1 = Zvr({{1, 2, 3, 4}}, {{1, "A", 0}, {1, "B", 0}}, 1);
    auto with = [](QByteArray bytes, int offset, int32_t value) {
        PutI32(bytes, offset, value);
        return bytes;
    };
    struct Case {
        const char* what;
        QByteArray file;
    };
    const Case cases[] = {
        {"empty file", QByteArray()},
        {"half a header", good.left(512)},
        {"header only", good.left(1024)},
        {"sample block cut", good.left(1024 + 12)},
        {"marker block cut", good.left(good.size() - 1)},
        {"version 1 marker cut", goodV1.left(goodV1.size() - 1)},
        {"sample bytes too small", with(good, Off::SampleBytes, 8)},
        {"sample bytes too large", with(good, Off::SampleBytes, 24)},
        {"sample bytes not whole", with(good, Off::SampleBytes, 17)},
        {"marker bytes too small", with(good, Off::MarkerBytes, 30)},
        {"marker bytes for old records", with(good, Off::MarkerBytes, 58)},
        {"negative sample count", with(with(good, Off::SampleCount, -2), Off::SampleBytes, -16)},
        {"negative marker count", with(with(good, Off::MarkerCount, -1), Off::MarkerBytes, -30)},
        {"negative version-1 marker count", with(goodV1, Off::MarkerCount, -1)},
        {"count beyond the file", with(with(good, Off::SampleCount, 0x0FFFFFFF), Off::SampleBytes, 0x7FFFFFF8)},
        {"byte size wraps", with(good, Off::SampleCount, 0x20000002)},
        {"marker count beyond the file", with(with(good, Off::MarkerCount, 0x04000000), Off::MarkerBytes, 0x78000000)},
        {"version-1 count beyond the file", with(goodV1, Off::MarkerCount, 0x7FFFFFFF)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder dir;
        TKalvoFile run;
        EXPECT_FALSE(run.Load(dir.Write("bad.zvr", c.file)));
        EXPECT_FALSE(run.FileInfo);
        // The same bytes from memory.
        QByteArray bytes = c.file;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        TKalvoFile direct;
        EXPECT_FALSE(direct.ReadBinary(buffer));
        EXPECT_EQ(direct.Stream, nullptr);
    }
}

TEST(KalvoFileLoad, OtherExtensionsFail)
{
    TestFolder dir;
    TKalvoFile run;
    EXPECT_FALSE(run.Load(dir.Write("a.dat", Zvr({{1, 2, 3, 4}}, {}))));
    EXPECT_FALSE(run.Load(dir.Write("zvr", Zvr({{1, 2, 3, 4}}, {}))));
    EXPECT_FALSE(run.FileInfo);
}

TEST(KalvoFileLoad, FolderIsNoFile)
{
    TestFolder dir;
    ASSERT_TRUE(QDir().mkpath(dir.Path("x.zvr")));
    TKalvoFile run;
    ASSERT_TRUE(run.New(1, 0));
    EXPECT_FALSE(run.Load(dir.Path("x.zvr")));
    EXPECT_TRUE(run.Header); // left as it was
}

TEST(KalvoFileClose, ReleasesEverything)
{
    TKalvoFile run;
    EXPECT_TRUE(run.FileInfo); // present after construction
    ASSERT_TRUE(run.New(3, 3));
    run.Close();
    EXPECT_EQ(run.Kind, -1);
    EXPECT_FALSE(run.Header);
    EXPECT_FALSE(run.Samples);
    EXPECT_FALSE(run.Markers);
    EXPECT_FALSE(run.Lines);
    EXPECT_FALSE(run.FileInfo);
    EXPECT_EQ(run.SampleCapacity(), 0);
}

} // namespace
