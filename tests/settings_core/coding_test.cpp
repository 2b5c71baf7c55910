// The EEPROM image coding against hand-built 395-byte images: decoding into the controls and
// read-outs, encoding back, round trips at ADC factors 1000 and 1200, and the factor 0.
#include "settings/core/Coding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Every byte carries its own pattern, so a write that strays shows.
TEEPromImage Image(uint16_t adc)
{
    TEEPromImage image;
    for (int i = 0; i < EEPromImageSize; ++i)
        image.Bytes()[i] = uint8_t(i * 13 + 5);
    image.ADCFactor = adc;
    image.SignalUpperMin = 12000;
    image.SignalUpperMax = 16000;
    image.SignalLowerMin = 12000;
    image.SignalLowerMax = 8000;
    image.SignalInverse = 0;
    image.CurrentLimit = 800;
    image.BreakForce = 50;
    image.AutoBreak = 0;
    image.AutoRoll = 0;
    image.BreakPeriod = 8000;
    return image;
}

// Controls that differ from every value a decoding can give, to see what it leaves alone.
TSettingsControls Before()
{
    TSettingsControls c;
    c.BreakFreqIndex = 3;
    c.CLimit = 145;
    c.Break = 35;
    return c;
}

struct DecodeCase {
    const char* name;
    uint16_t adc;
    void (*patch)(TEEPromImage&);
    void (*expect)(TSettingsControls&); // applied to Before() and to the default fields' results
};

TEST(SettingsDecoding, Fields)
{
    const DecodeCase cases[] = {
        {"period 12000 is 800 Hz", 1000, [](TEEPromImage& i) { i.BreakPeriod = 12000; }, [](TSettingsControls& c) { c.BreakFreqIndex = 1; }},
        {"period 1999 keeps the selection", 1000, [](TEEPromImage& i) { i.BreakPeriod = 1999; }, [](TSettingsControls& c) { c.BreakFreqIndex = 3; }},
        {"period 2000 is 4000 Hz", 1000, [](TEEPromImage& i) { i.BreakPeriod = 2000; }, [](TSettingsControls& c) { c.BreakFreqIndex = 4; }},
        {"period 65535 is 500 Hz", 1000, [](TEEPromImage& i) { i.BreakPeriod = 65535; }, [](TSettingsControls& c) { c.BreakFreqIndex = 0; }},
        {"period 15999 is 800 Hz", 1000, [](TEEPromImage& i) { i.BreakPeriod = 15999; }, [](TSettingsControls& c) { c.BreakFreqIndex = 1; }},
        {"period 7999 is 2000 Hz", 1000, [](TEEPromImage& i) { i.BreakPeriod = 7999; }, [](TSettingsControls& c) { c.BreakFreqIndex = 3; }},
        {"raw 60 is a 24 A limit", 1000, [](TEEPromImage& i) { i.CurrentLimit = 60; }, [](TSettingsControls& c) { c.CLimitOn = true; c.CLimit = 24; }},
        {"raw 779 is checked, 312 A lowered to 200", 1000, [](TEEPromImage& i) { i.CurrentLimit = 779; }, [](TSettingsControls& c) { c.CLimitOn = true; c.CLimit = 200; }},
        {"raw 780 is no limit, the value stays", 1000, [](TEEPromImage& i) { i.CurrentLimit = 780; }, [](TSettingsControls&) {}},
        {"raw 600 is 240 A lowered to 200", 1000, [](TEEPromImage& i) { i.CurrentLimit = 600; }, [](TSettingsControls& c) { c.CLimitOn = true; c.CLimit = 200; }},
        {"raw 4 is 1.6 A raised to 20", 1000, [](TEEPromImage& i) { i.CurrentLimit = 4; }, [](TSettingsControls& c) { c.CLimitOn = true; c.CLimit = 20; }},
        {"factor 1200: raw 90 is 30 A", 1200, [](TEEPromImage& i) { i.CurrentLimit = 90; }, [](TSettingsControls& c) { c.CLimitOn = true; c.CLimit = 30; }},
        {"factor 1200: raw 936 is a hair below 780", 1200, [](TEEPromImage& i) { i.CurrentLimit = 936; }, [](TSettingsControls& c) { c.CLimitOn = true; c.CLimit = 200; }},
        {"factor 1200: raw 937 is no limit", 1200, [](TEEPromImage& i) { i.CurrentLimit = 937; }, [](TSettingsControls&) {}},
        {"brake code 27 is 90 %", 1000, [](TEEPromImage& i) { i.BreakForce = 27; }, [](TSettingsControls& c) { c.Break = 90; }},
        {"brake code 250 is 10 %", 1000, [](TEEPromImage& i) { i.BreakForce = 250; }, [](TSettingsControls& c) { c.Break = 10; }},
        {"brake code 251 keeps the value", 1000, [](TEEPromImage& i) { i.BreakForce = 251; }, [](TSettingsControls& c) { c.Break = 35; }},
        {"brake code 0 is 100 %", 1000, [](TEEPromImage& i) { i.BreakForce = 0; }, [](TSettingsControls& c) { c.Break = 100; }},
        {"auto brake 7 is 1 raised to 5", 1000, [](TEEPromImage& i) { i.AutoBreak = 7; }, [](TSettingsControls& c) { c.AutoBreakOn = true; c.AutoBreak = 5; }},
        {"auto brake 100 is 20 %", 1000, [](TEEPromImage& i) { i.AutoBreak = 100; }, [](TSettingsControls& c) { c.AutoBreakOn = true; c.AutoBreak = 20; }},
        {"auto roll 255 is 51 lowered to 50", 1000, [](TEEPromImage& i) { i.AutoRoll = 255; }, [](TSettingsControls& c) { c.AutoRollOn = true; c.AutoRoll = 50; }},
        {"both auto codes: auto roll stays", 1000, [](TEEPromImage& i) { i.AutoBreak = 50; i.AutoRoll = 60; },
            [](TSettingsControls& c) { c.AutoBreak = 10; c.AutoRollOn = true; c.AutoRoll = 12; }},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TEEPromImage image = Image(c.adc);
        // The defaults of Image(): no limit, 50 %, no auto, 1000 Hz.
        c.patch(image);
        TSettingsControls controls = Before();
        TSettingsReadouts readouts;
        ASSERT_TRUE(ImageToControls(image, controls, readouts));
        TSettingsControls expected = Before();
        expected.BreakFreqIndex = 2;
        expected.Break = 50;
        c.expect(expected);
        EXPECT_EQ(controls.BreakFreqIndex, expected.BreakFreqIndex);
        EXPECT_EQ(controls.CLimitOn, expected.CLimitOn);
        EXPECT_EQ(controls.CLimit, expected.CLimit);
        EXPECT_EQ(controls.Break, expected.Break);
        EXPECT_EQ(controls.AutoBreakOn, expected.AutoBreakOn);
        EXPECT_EQ(controls.AutoBreak, expected.AutoBreak);
        EXPECT_EQ(controls.AutoRollOn, expected.AutoRollOn);
        EXPECT_EQ(controls.AutoRoll, expected.AutoRoll);
    }
}

TEST(SettingsDecoding, ReadOuts)
{
    struct Case {
        const char* name;
        uint16_t upperMin, upperMax, lowerMin, lowerMax;
        uint8_t inverse;
        uint16_t counter;
        const char *throttle, *neutral, *brake, *userCounter;
    };
    const Case cases[] = {
        {"worked example", 12000, 16000, 12000, 8000, 0, 42, "2016", "1500", "984", "42"},
        {"inverse exchanges the labels", 12000, 16000, 12000, 8000, 1, 42, "984", "1500", "2016", "42"},
        {"half way rounds down to even", 12004, 16000, 12004, 8000, 0, 0, "2016", "1500", "984", "0"},
        {"half way rounds up to even", 12012, 16000, 12012, 8000, 0, 0, "2016", "1502", "984", "0"},
        {"neutral between the two minimums", 13000, 16000, 11000, 8000, 0, 65535, "2016", "1500", "984", "65535"},
        {"upper below lower", 11000, 16000, 13000, 8000, 0, 7, "2016", "1500", "984", "7"},
        {"a pulse far below neutral reads negative", 12000, 16000, 12000, 0, 0, 1, "2016", "1500", "-47", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEEPromImage image = Image(1000);
        image.SignalUpperMin = c.upperMin;
        image.SignalUpperMax = c.upperMax;
        image.SignalLowerMin = c.lowerMin;
        image.SignalLowerMax = c.lowerMax;
        image.SignalInverse = c.inverse;
        image.UserCounter = c.counter;
        TSettingsControls controls;
        TSettingsReadouts r;
        ASSERT_TRUE(ImageToControls(image, controls, r));
        EXPECT_EQ(r.FullThrottle, QString::fromLatin1(c.throttle));
        EXPECT_EQ(r.Neutral, QString::fromLatin1(c.neutral));
        EXPECT_EQ(r.FullBreak, QString::fromLatin1(c.brake));
        EXPECT_EQ(r.UserCounter, QString::fromLatin1(c.userCounter));
    }
}

struct EncodeCase {
    const char* name;
    uint16_t adc;
    TSettingsControls controls;
    uint16_t period, limit;
    uint8_t force, autoBreak, autoRoll;
};

TEST(SettingsEncoding, Fields)
{
    auto controls = [](int freq, bool limitOn, int limit, int brk, bool abOn, int ab, bool arOn, int ar) {
        TSettingsControls c;
        c.BreakFreqIndex = freq;
        c.CLimitOn = limitOn;
        c.CLimit = limit;
        c.Break = brk;
        c.AutoBreakOn = abOn;
        c.AutoBreak = ab;
        c.AutoRollOn = arOn;
        c.AutoRoll = ar;
        return c;
    };
    const EncodeCase cases[] = {
        {"24 A at factor 1000", 1000, controls(2, true, 24, 100, false, 5, false, 5), 8000, 60, 25, 0, 0},
        {"no limit at factor 1000", 1000, controls(0, false, 24, 100, false, 5, false, 5), 16000, 800, 25, 0, 0},
        {"30 A at factor 1200", 1200, controls(1, true, 30, 50, false, 5, false, 5), 10000, 90, 50, 0, 0},
        {"no limit at factor 1200", 1200, controls(3, false, 30, 50, false, 5, false, 5), 4000, 960, 50, 0, 0},
        {"97 % is the code of 95 %", 1000, controls(4, false, 20, 97, false, 5, false, 5), 2000, 800, 26, 0, 0},
        {"10 % is code 250", 1000, controls(2, false, 20, 10, false, 5, false, 5), 8000, 800, 250, 0, 0},
        {"25 % auto brake is code 125", 1000, controls(2, false, 20, 100, true, 25, false, 5), 8000, 800, 25, 125, 0},
        {"50 % auto roll is code 250", 1000, controls(2, false, 20, 100, false, 5, true, 50), 8000, 800, 25, 0, 250},
        {"200 A at factor 1", 1, controls(2, true, 200, 100, false, 5, false, 5), 8000, 0, 25, 0, 0},
        {"no limit at factor 65535 fits", 65535, controls(2, false, 200, 100, false, 5, false, 5), 8000, 52428, 25, 0, 0},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TEEPromImage before = Image(c.adc);
        TEEPromImage image = before;
        image.MenueProgramm = 7;
        ASSERT_TRUE(ControlsToImage(c.controls, image));
        EXPECT_EQ(uint16_t(image.BreakPeriod), c.period);
        EXPECT_EQ(uint16_t(image.CurrentLimit), c.limit);
        EXPECT_EQ(image.BreakForce, c.force);
        EXPECT_EQ(image.AutoBreak, c.autoBreak);
        EXPECT_EQ(image.AutoRoll, c.autoRoll);
        EXPECT_EQ(image.MenueProgramm, 3);
        // Every other byte goes back as it was read.
        const int changed[] = {23, 60, 61, 68, 75, 82, 137, 138};
        for (int i = 0; i < EEPromImageSize; ++i) {
            if (std::find(std::begin(changed), std::end(changed), i) != std::end(changed))
                continue;
            ASSERT_EQ(image.Bytes()[i], before.Bytes()[i]) << "offset " << i;
        }
    }
}

TEST(SettingsEncoding, AutoCodesAreFiveTimesThePercent)
{
    TEEPromImage image = Image(1000);
    for (int v = 0; v <= 51; ++v) {
        TSettingsControls c;
        c.AutoBreakOn = true;
        c.AutoBreak = v;
        ASSERT_TRUE(ControlsToImage(c, image));
        EXPECT_EQ(image.AutoBreak, 5 * v) << v;
    }
}

// What the window can hold comes back from the controller as it was written.
TEST(SettingsCoding, RoundTrips)
{
    for (uint16_t adc : {uint16_t(1000), uint16_t(1200)}) {
        for (int freq = 0; freq < BreakFreqCount; ++freq)
            for (int limit = CLimitRange.Min; limit <= CLimitRange.Max; limit += CLimitRange.Step)
                for (const TBreakForceRow& row : BreakForceTable)
                    for (int a = AutoRange.Min; a <= AutoRange.Max; a += 9) {
                        SCOPED_TRACE(std::to_string(adc) + " " + std::to_string(freq) + " " + std::to_string(limit) + " "
                            + std::to_string(row.Percent) + " " + std::to_string(a));
                        TSettingsControls c;
                        c.BreakFreqIndex = freq;
                        c.CLimitOn = limit % 2 == 0;
                        c.CLimit = limit;
                        c.Break = row.Percent;
                        c.AutoBreakOn = a % 2 == 1;
                        c.AutoBreak = a;
                        c.AutoRollOn = !c.AutoBreakOn;
                        c.AutoRoll = a;
                        TEEPromImage image = Image(adc);
                        ASSERT_TRUE(ControlsToImage(c, image));
                        // An unchecked limit leaves the control's value; a checked one sets it.
                        TSettingsControls back;
                        back.CLimit = c.CLimitOn ? 0 : c.CLimit;
                        TSettingsReadouts r;
                        ASSERT_TRUE(ImageToControls(image, back, r));
                        // An unchecked auto box is stored as 0, which reads back as the minimum.
                        TSettingsControls expected = c;
                        if (!c.AutoBreakOn)
                            expected.AutoBreak = AutoRange.Min;
                        if (!c.AutoRollOn)
                            expected.AutoRoll = AutoRange.Min;
                        ASSERT_EQ(back, expected);
                    }
    }
}

TEST(SettingsCoding, AdcFactorZeroIsRefusedBeforeAnyDivision)
{
    TEEPromImage image = Image(0);
    image.CurrentLimit = 60;
    image.BreakPeriod = 12000;
    TSettingsControls controls = Before();
    TSettingsReadouts readouts;
    readouts.Neutral = QStringLiteral("1234");
    EXPECT_FALSE(ImageToControls(image, controls, readouts));
    EXPECT_EQ(controls, Before());
    EXPECT_EQ(readouts.Neutral, "1234");

    const TEEPromImage before = image;
    TSettingsControls c;
    c.CLimitOn = true;
    EXPECT_FALSE(ControlsToImage(c, image));
    EXPECT_EQ(std::memcmp(image.Bytes(), before.Bytes(), EEPromImageSize), 0);
}

TEST(SettingsCoding, CurrentFactorIsSinglePrecision)
{
    TEEPromImage image = Image(1200);
    float k = 0;
    ASSERT_TRUE(CurrentFactor(image, &k));
    EXPECT_EQ(k, float(1000.0 / 1200.0));
    // A hair below 5/6, so 2.5 x 30 / k lies a hair above 90.
    EXPECT_LT(double(k), 5.0 / 6.0);
}

TEST(SettingsCoding, DropDownItems)
{
    const char* items[] = {" 500", " 800", "1000", "2000", "4000"};
    for (int i = 0; i < BreakFreqCount; ++i) {
        EXPECT_EQ(BreakFreqItem(i), QString::fromLatin1(items[i]));
        EXPECT_EQ(BreakFreqTable[i].Period, 8000000 / BreakFreqTable[i].Hz);
    }
}

} // namespace
