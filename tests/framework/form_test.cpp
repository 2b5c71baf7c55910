// The form base with previewed edits and captioned buttons, driven by keys delivered to its
// window as the window system delivers them: Tab moves one control, the form's handler sees each
// key once and first, and a button's key is the letter its caption underlines.
#include "framework/ui/Form.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "tests/support/TabWalk.h"

namespace {

// Three edits under the form's preview; the form keeps Q and F2 and notes what it saw.
class ThreeEdits : public TForm {
public:
    ThreeEdits() : TForm(nullptr, QStringLiteral("ThreeEdits"), QStringLiteral("Three edits"), DialogBorder)
    {
        FixedLayout(200, 100);
        for (const char* name : {"FirstE", "SecondE", "ThirdE"}) {
            auto* e = Place(new QLineEdit(this), name, 10, 10 + 28 * int(edits.size()), 180, 22);
            PreviewKeys(e);
            edits.push_back(e);
        }
    }
    std::vector<QWidget*> edits;
    struct Seen {
        int key;
        QString text; // the focused edit's text when the form saw the key
    };
    std::vector<Seen> seen;

protected:
    void FormKeyDown(QKeyEvent* event) override
    {
        auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        seen.push_back({event->key(), focus ? focus->text() : QString()});
        if (QAbstractButton* b = CaptionButton(event, {OkB, HelpB})) {
            event->accept();
            clicked.push_back(b->objectName());
        } else if (event->key() == Qt::Key_Q || event->key() == Qt::Key_F2) {
            event->accept();
        } else {
            event->ignore();
        }
    }

public:
    QToolButton* OkB = Button("OkB", "&Ok", 10);
    QToolButton* HelpB = Button("HelpB", "&Help", 70);
    std::vector<QString> clicked;

private:
    QToolButton* Button(const char* name, const char* caption, int left)
    {
        auto* b = Place(new QToolButton(this), name, left, 92, 50, 20);
        b->setText(QString::fromLatin1(caption));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    }
};

class FormKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        TabWalk::Activate(&form);
        form.edits.front()->setFocus();
    }
    ThreeEdits form;
};

TEST_F(FormKeys, TabAndShiftTabMoveOneControl)
{
    TabWalk::ExpectCycle(&form, form.edits);
}

TEST_F(FormKeys, TheFormSeesEveryKeyOnceBeforeTheControl)
{
    struct Case {
        const char* name;
        int key;
        QString text; // the first edit's text afterwards
    };
    const Case cases[] = {
        {"a letter the edit takes", Qt::Key_X, QStringLiteral("x")},
        {"a letter the form keeps", Qt::Key_Q, QString()},
        {"a key the edit passes up to the form", Qt::Key_F5, QString()},
        {"a key the form keeps", Qt::Key_F2, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* first = static_cast<QLineEdit*>(form.edits.front());
        first->clear();
        form.seen.clear();
        QTest::keyClick(form.windowHandle(), Qt::Key(c.key));
        ASSERT_EQ(form.seen.size(), 1u);
        EXPECT_EQ(form.seen[0].key, c.key);
        EXPECT_EQ(form.seen[0].text, QString()) << "the edit had the key before the form";
        EXPECT_EQ(first->text(), c.text);
        EXPECT_EQ(TabWalk::Focused(), "FirstE");
    }
}

TEST_F(FormKeys, AButtonsKeyIsTheLetterItsCaptionUnderlines)
{
    struct Case {
        const char* name;
        const char* okCaption;
        bool helpEnabled;
        int key;
        const char* clicked; // empty: none
    };
    const Case cases[] = {
        {"its letter", "&Ok", true, Qt::Key_O, "OkB"},
        {"another button's letter", "&Ok", true, Qt::Key_H, "HelpB"},
        {"renamed: the new letter", "Acc&ept", true, Qt::Key_E, "OkB"},
        {"renamed: the old letter is free", "Acc&ept", true, Qt::Key_O, ""},
        {"a doubled ampersand is no letter", "Fish && Chips", true, Qt::Key_C, ""},
        {"behind a doubled ampersand", "Fish && &Chips", true, Qt::Key_C, "OkB"},
        {"a disabled button", "&Ok", false, Qt::Key_H, ""},
        {"not a letter key", "&Ok", true, Qt::Key_F5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.OkB->setText(QString::fromLatin1(c.okCaption));
        form.HelpB->setEnabled(c.helpEnabled);
        form.clicked.clear();
        QTest::keyClick(form.windowHandle(), Qt::Key(c.key));
        if (*c.clicked) {
            ASSERT_EQ(form.clicked.size(), 1u);
            EXPECT_EQ(form.clicked[0].toStdString(), c.clicked);
        } else {
            EXPECT_TRUE(form.clicked.empty());
        }
    }
}

} // namespace
