// The caption-letter lookup both programs' windows share, against captions with and without an
// underlined letter, doubled ampersands and disabled buttons.
#include "framework/Mnemonic.h"

#include <Qt>
#include <gtest/gtest.h>

namespace {

TEST(Mnemonic, CaptionLettersPickTheEnabledButton)
{
    EXPECT_EQ(Keys::Mnemonic("&Zoom"), QChar('Z'));
    EXPECT_EQ(Keys::Mnemonic("In&fo"), QChar('F'));
    EXPECT_EQ(Keys::Mnemonic("Impe&d."), QChar('D'));
    EXPECT_EQ(Keys::Mnemonic("Power"), QChar());
    EXPECT_EQ(Keys::Mnemonic("A && B"), QChar());
    EXPECT_EQ(Keys::Mnemonic("&&A&b"), QChar('B'));
    const QStringList captions = {"&Load", "&Save", "&Import", "&Zoom", "&Temp.", "In&fo"};
    EXPECT_EQ(Keys::AcceleratorIndex('i', captions, {true, true, true, true, true, true}), 2);
    EXPECT_EQ(Keys::AcceleratorIndex('F', captions, {true, true, true, true, true, true}), 5);
    EXPECT_EQ(Keys::AcceleratorIndex('T', captions, {true, true, true, true, true, true}), 4);
    EXPECT_EQ(Keys::AcceleratorIndex('S', captions, {true, false, true, true, true, true}), -1);
    EXPECT_EQ(Keys::AcceleratorIndex('X', captions, {true, true, true, true, true, true}), -1);
    EXPECT_TRUE(Keys::IsAcceleratorKey(Qt::Key_Z, false, false, false));
    EXPECT_FALSE(Keys::IsAcceleratorKey(Qt::Key_Z, true, false, false));
    EXPECT_FALSE(Keys::IsAcceleratorKey(Qt::Key_Z, false, true, false));
    EXPECT_FALSE(Keys::IsAcceleratorKey(Qt::Key_5, false, false, false));
}

TEST(Mnemonic, OnlyLetterKeysHaveALetter)
{
    struct Case {
        const char* name;
        int key;
        QChar letter;
    };
    const Case cases[] = {
        {"A", Qt::Key_A, QChar('A')},          {"Z", Qt::Key_Z, QChar('Z')},
        {"a digit", Qt::Key_5, QChar()},       {"the key before A", Qt::Key_At, QChar()},
        {"the key after Z", Qt::Key_BracketLeft, QChar()}, {"F1", Qt::Key_F1, QChar()},
        {"Escape", Qt::Key_Escape, QChar()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Keys::KeyLetter(c.key), c.letter);
    }
    EXPECT_EQ(Keys::AcceleratorIndex(Keys::KeyLetter(Qt::Key_F1), {"&Load"}, {true}), -1);
}

} // namespace
