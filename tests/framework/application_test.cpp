#include "framework/ui/Application.h"
#include "framework/ui/MessageBox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

Qt::CursorShape OverrideShape()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::BitmapCursor; // BitmapCursor stands for "none set"
}

TEST(HourglassTest, RestoresTheCursorThatWasSetBefore)
{
    ASSERT_EQ(OverrideShape(), Qt::BitmapCursor);
    {
        THourglass outer;
        EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
        {
            THourglass inner;
            EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
        }
        EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(OverrideShape(), Qt::BitmapCursor);

    QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
    {
        THourglass h;
        EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(OverrideShape(), Qt::PointingHandCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(OverrideShape(), Qt::BitmapCursor);
}

TEST(ShowExceptionTest, EndsTheMessageAsTheStandardBoxDid)
{
    QCoreApplication::setApplicationName("Kalvo");
    struct Case { const char* what; const char* shown; };
    const Case cases[] = {
        {"Cannot create file", "Cannot create file."},
        {"Done.", "Done."},
        {"Error writing settings to device!", "Error writing settings to device!"},
        {"Cannot create file \"x.dev\"", "Cannot create file \"x.dev\""},
        {"Really?", "Really?."},
        {"", "Unknown error."},
    };
    for (const Case& c : cases) {
        Msg::ScopedAnswerer answers;
        ShowException(QString::fromLatin1(c.what));
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_EQ(answers.LastText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(answers.Requests()[0].caption, "Kalvo");
        EXPECT_EQ(answers.Requests()[0].icon, Msg::Icon::Stop);
    }
}

TEST(ProgramFolderTest, EndsWithASeparator)
{
    SetProgramFolder("/tmp/portable");
    EXPECT_EQ(ProgramFolder(), "/tmp/portable/");
    SetProgramFolder("/tmp/portable/");
    EXPECT_EQ(ProgramFolder(), "/tmp/portable/");
    SetProgramFolder(QString());
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath() + '/');
}

TEST(ColorTest, TableColoursAreBlueGreenRed)
{
    struct Case { uint32_t bgr; int r, g, b; };
    const Case cases[] = {
        {0x000000FF, 255, 0, 0}, {0x0000FF00, 0, 255, 0}, {0x00FF0000, 0, 0, 255},
        {0x00C0C0C0, 192, 192, 192}, {0x00123456, 0x56, 0x34, 0x12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorFromBGR(c.bgr), QColor(c.r, c.g, c.b)) << std::hex << c.bgr;
}

} // namespace
