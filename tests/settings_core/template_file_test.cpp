// Template records and "Templates.tpl" files built byte by byte, read and written by
// settings_core's TTemplate and TTemplates.
#include "settings/core/Templates.h"

#include "tests/support/RunBytes.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

namespace Off {
constexpr int Version = 0, Values = 2, Name = 134, Description = 167, Size = 296;
}

QByteArray Record(int16_t version, const QByteArray& name, const QByteArray& description, int32_t firstValue)
{
    QByteArray r(Off::Size, '\0');
    RunBytes::PutI16(r, Off::Version, version);
    for (int i = 0; i < 33; ++i)
        RunBytes::PutI32(r, Off::Values + 4 * i, firstValue + i);
    RunBytes::PutRaw(r, Off::Name, name.left(33));
    RunBytes::PutRaw(r, Off::Description, description.left(129));
    return r;
}

class TemplateFile : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("Templates.tpl"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(TemplateFile, ReadsRecordsUntilTheFirstBadOne)
{
    const QByteArray a = Record(1, "Stock 27T", "Club racing", 0);
    const QByteArray b = Record(1, "Mod 9T", "Open class", 100);
    struct Case { const char* name; QByteArray bytes; QStringList names; };
    const Case cases[] = {
        {"empty file", {}, {}},
        {"two good records", a + b, {"Stock 27T", "Mod 9T"}},
        {"300 bytes: one record, four left over", a + QByteArray(4, 'x'), {"Stock 27T"}},
        {"a short last record", a + b.left(295), {"Stock 27T"}},
        {"version 2 in the middle ends the list", a + Record(2, "Other", "", 5) + b, {"Stock 27T"}},
        {"version 0 first loads nothing", Record(0, "Zero", "", 0) + a, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTemplates list;
        list.Append(std::make_unique<TTemplate>()); // loading replaces what was there
        ASSERT_EQ(list.LoadFromFile(Write(c.bytes)), c.names.size());
        ASSERT_EQ(list.Count(), c.names.size());
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(list.At(i).Name, c.names[i]);
    }
    TTemplates list;
    EXPECT_EQ(list.LoadFromFile(dir.filePath(QStringLiteral("missing.tpl"))), -1);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(TemplateFile, RecordFieldsEndAtTheirNulOrTheirLastByte)
{
    // Fields filled to their last byte without a NUL: the reader stops at 32 and 128.
    QByteArray r = Record(1, QByteArray(33, 'N'), QByteArray(129, 'D'), -7);
    r[Off::Name + 5] = 'n';
    TTemplates list;
    ASSERT_EQ(list.LoadFromFile(Write(r)), 1);
    const TTemplate& t = list.At(0);
    EXPECT_EQ(t.Name.size(), 32);
    EXPECT_EQ(t.Name[5], 'n');
    EXPECT_EQ(t.Description, QString(128, 'D'));
    EXPECT_EQ(t.Values[0], -7);
    EXPECT_EQ(t.Values[32], 25);

    // Windows-1252 text.
    QByteArray umlaut = Record(1, "M\xf6tor", "\xb5s", 0);
    ASSERT_EQ(list.LoadFromFile(Write(umlaut)), 1);
    EXPECT_EQ(list.At(0).Name, QString::fromUtf8("M\xc3\xb6tor"));
    EXPECT_EQ(list.At(0).Description, QString::fromUtf8("\xc2\xb5s"));
}

TEST_F(TemplateFile, FailedReadLeavesTheTemplateUntouched)
{
    QByteArray bytes = Record(2, "New", "", 50);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TTemplate t;
    t.Name = QStringLiteral("Old");
    t.Values[0] = 9;
    EXPECT_FALSE(t.ReadFromStream(buffer));
    EXPECT_EQ(t.Name, "Old");
    EXPECT_EQ(t.Values[0], 9);
}

TEST_F(TemplateFile, WritesTheLayoutWithTextsCut)
{
    TTemplate t;
    t.Name = QString(40, 'a');
    t.Description = QString::fromUtf8("Grip \xc2\xb5") + QString(200, 'd');
    for (int i = 0; i < 33; ++i)
        t.Values[std::size_t(i)] = 258 - i;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(t.WriteToStream(buffer));
    ASSERT_EQ(bytes.size(), 296);
    EXPECT_EQ(RunBytes::GetI32(bytes, Off::Values), 258);
    EXPECT_EQ(RunBytes::GetI32(bytes, Off::Values + 4 * 32), 226);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(RunBytes::FieldAt(bytes, Off::Name, 33), QByteArray(32, 'a'));
    EXPECT_EQ(RunBytes::FieldAt(bytes, Off::Description, 129), QByteArray("Grip \xb5") + QByteArray(122, 'd'));
    EXPECT_EQ(bytes.mid(Off::Name + 32, 1), QByteArray(1, '\0'));
    EXPECT_EQ(bytes.mid(Off::Description + 128, 1), QByteArray(1, '\0'));

    // And back.
    TTemplates list;
    ASSERT_EQ(list.LoadFromFile(Write(bytes + bytes)), 2);
    EXPECT_EQ(list.At(1).Name, QString(32, 'a'));
    EXPECT_EQ(list.At(1).Values, t.Values);
}

} // namespace
