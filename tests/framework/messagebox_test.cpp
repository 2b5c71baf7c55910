#include "framework/ui/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(MessageBoxTest, BoxesAskTheAnswererWithTheirTextsAndButtons)
{
    Msg::ScopedAnswerer answers(Msg::Yes);
    answers.Queue(Msg::No);
    answers.Queue(Msg::Cancel);
    Msg::Error("Disk full");
    Msg::Warning("Careful");
    EXPECT_EQ(Msg::Question("Save now?", Msg::Buttons::YesNoCancel), Msg::Yes); // the queue went to Error and Warning
    EXPECT_EQ(Msg::MessageDlg("Weiter?", Msg::DialogKind::Confirmation, Msg::Buttons::YesNo), Msg::Yes);
    EXPECT_EQ(Msg::MessageDlg("Kaputt", Msg::DialogKind::Error, Msg::Buttons::Ok), Msg::Yes);

    struct Expected { const char* text; const char* caption; Msg::Icon icon; Msg::Buttons buttons; };
    const Expected expected[] = {
        {"Disk full", "Error", Msg::Icon::Stop, Msg::Buttons::Ok},
        {"Careful", "Warning", Msg::Icon::Warning, Msg::Buttons::Ok},
        {"Save now?", "Question", Msg::Icon::Question, Msg::Buttons::YesNoCancel},
        {"Weiter?", "Bestätigung", Msg::Icon::Question, Msg::Buttons::YesNo},
        {"Kaputt", "Fehler", Msg::Icon::Stop, Msg::Buttons::Ok},
    };
    ASSERT_EQ(answers.Requests().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Msg::Request& r = answers.Requests()[i];
        EXPECT_EQ(r.text, QString::fromUtf8(expected[i].text)) << i;
        EXPECT_EQ(r.caption, QString::fromUtf8(expected[i].caption)) << i;
        EXPECT_EQ(r.icon, expected[i].icon) << i;
        EXPECT_EQ(r.buttons, expected[i].buttons) << i;
    }
    EXPECT_EQ(answers.LastText(), "Kaputt");
}

TEST(MessageBoxTest, AnInnerAnswererHandsBackToTheOuterOne)
{
    Msg::ScopedAnswerer outer(Msg::No);
    {
        Msg::ScopedAnswerer inner(Msg::Yes);
        EXPECT_EQ(Msg::Question("inner?"), Msg::Yes);
    }
    // A real box here would block the test.
    ASSERT_TRUE(bool(Msg::CurrentAnswerer()));
    EXPECT_EQ(Msg::Question("outer?"), Msg::No);
    ASSERT_EQ(outer.Requests().size(), 1u);
    EXPECT_EQ(outer.LastText(), "outer?");
}

TEST(MessageBoxTest, NoAnswererLeftAfterTheLastOne)
{
    {
        Msg::ScopedAnswerer a;
    }
    EXPECT_FALSE(bool(Msg::CurrentAnswerer()));
}

// Real boxes: the answer codes come from the button pressed, Escape gives Cancel or No.
struct RealBoxCase {
    Msg::Buttons buttons;
    const char* press; // button text to click, or nullptr for Escape
    int expected;
    bool german;
};

class RealBoxTest : public ::testing::TestWithParam<RealBoxCase> {};

TEST_P(RealBoxTest, AnswersWithThePressedButton)
{
    const RealBoxCase c = GetParam();
    QStringList seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            seen << b->text();
        if (!c.press) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QString::fromUtf8(c.press))
                b->click();
    });
    int answer = c.german ? Msg::MessageDlg("Text", Msg::DialogKind::Warning, c.buttons)
                          : Msg::Show(nullptr, "Text", "Caption", Msg::Icon::Question, c.buttons);
    EXPECT_EQ(answer, c.expected) << qPrintable(seen.join('|'));
    if (c.german) {
        // The settings program's buttons, from its one table; their order is the style's.
        seen.sort();
        switch (c.buttons) {
        case Msg::Buttons::Ok: EXPECT_EQ(seen, QStringList({"OK"})); break;
        case Msg::Buttons::OkCancel: EXPECT_EQ(seen, QStringList({"Abbrechen", "OK"})); break;
        case Msg::Buttons::YesNo: EXPECT_EQ(seen, QStringList({"&Ja", "&Nein"})); break;
        case Msg::Buttons::YesNoCancel: EXPECT_EQ(seen, QStringList({"&Ja", "&Nein", "Abbrechen"})); break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, RealBoxTest, ::testing::Values(
    RealBoxCase{Msg::Buttons::YesNo, "&No", Msg::No, false},
    RealBoxCase{Msg::Buttons::YesNo, "&Yes", Msg::Yes, false},
    RealBoxCase{Msg::Buttons::YesNo, nullptr, Msg::No, false},
    RealBoxCase{Msg::Buttons::YesNoCancel, nullptr, Msg::Cancel, false},
    RealBoxCase{Msg::Buttons::OkCancel, nullptr, Msg::Cancel, false},
    RealBoxCase{Msg::Buttons::Ok, nullptr, Msg::Ok, false},
    RealBoxCase{Msg::Buttons::YesNo, "&Nein", Msg::No, true},
    RealBoxCase{Msg::Buttons::YesNoCancel, "Abbrechen", Msg::Cancel, true},
    RealBoxCase{Msg::Buttons::YesNoCancel, "&Ja", Msg::Yes, true},
    RealBoxCase{Msg::Buttons::OkCancel, "OK", Msg::Ok, true},
    RealBoxCase{Msg::Buttons::Ok, nullptr, Msg::Ok, true}));

} // namespace
