/*
 * Each test drives WinMain, the program's whole run, against a settings file written just before,
 * and checks what the run leaves behind: freed windows, stored placements, echogram values, the
 * applied style, the startup settings and the error shown on a failed start. Work inside a run is
 * queued on a zero-delay timer so it runs only once the message loop is going, and it ends the run
 * by closing FNav. Several tests copy ProgramForms() and wrap a slot's create function to watch
 * when its window is made or destroyed. plat::TestDialogs records the boxes the run asks to show,
 * so tests can count them.
 */
#include "values/Shared.h"
#include "windows/Forms.h"
#include "program/WinMain.h"
#include "windows/uCanvas.h"
#include "windows/unavigation.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "widgets/ThemeManager.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Replaces what the run will read at start-up; an empty text stands for a settings file with
// nothing set. ASSERT_TRUE here returns only from this helper, so the test goes on after a failed
// open.
void writeSettings(const std::string& text)
{
    plat::TextFile f(QString::fromStdString(GetIniFileName()), plat::TextFile::Mode::Write);
    ASSERT_TRUE(f.isOpen());
    f.write(text);
}

// Runs once the message loop has started.
void whenRunning(std::function<void()> work)
{
    // The timer must be queued before WinMain is called, because WinMain does not return until the
    // loop ends.
    QTimer::singleShot(0, qApp, std::move(work));
}

void closeMainWindowWhenRunning()
{
    whenRunning([] { FNav->close(); });
}

// Read again after a run: each reference must then be null, which shows its window was freed.
std::vector<QWidget*> allReferences()
{
    std::vector<QWidget*> refs;
    for (const auto& f : ProgramForms())
        refs.push_back(f.reference());
    return refs;
}

} // namespace

TEST(WinMain, ClosingTheMainWindowEndsTheRunAndFreesEveryWindowInReverseOrder)
{
    writeSettings("[OVERLAY_SETTINGS]\nFontSize=28\nDepthColor=255\n");
    std::vector<FormSlot> forms = ProgramForms();
    std::vector<std::string> freed;
    for (auto& f : forms) {
        // The old create function is captured by value, so the wrapper calls it rather than
        // itself; name is copied too, because the slot may be gone when the window is destroyed.
        f.create = [&freed, name = f.name, inner = f.create](QWidget* owner) {
            QWidget* w = inner(owner);
            QObject::connect(w, &QObject::destroyed, [&freed, name] { freed.push_back(name); });
            return w;
        };
    }
    bool ran = false;
    whenRunning([&] {
        ran = true;
        EXPECT_TRUE(FNav->isVisible());
        EXPECT_EQ(QApplication::applicationName(), "Ostrevan");
        // Tool windows that are still visible do not keep the program running.
        for (QWidget* w : allReferences()) {
            ASSERT_NE(w, nullptr);
            w->show();
        }
        FNav->close();
    });
    EXPECT_EQ(WinMain(forms), 0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(OverlayFontSize, 28);
    EXPECT_EQ(OverlayDepthColor, 255);
    // SpeedColor is not in the settings, so the default is expected.
    EXPECT_EQ(OverlaySpeedColor, clBlack);

    std::vector<std::string> expected;
    // Freed in reverse: for slots A, B, C the recorded names must read C, B, A.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        expected.push_back(it->name);
    EXPECT_EQ(freed, expected);
    for (QWidget* w : allReferences())
        EXPECT_EQ(w, nullptr);
}

TEST(WinMain, WindowsNeverShownInARunKeepTheirStoredPlacement)
{
    // Start-up shows the main, navigation settings, offsets and battery windows;
    // these are not shown until the operator asks for them.
    const char* const notShown[] = {"fRealtime", "fSVP", "fRunline1", "fWaterfal"};
    // With stored sections, the four windows' keys must come back unchanged and in the same order;
    // without them, the run must not add a section for a window it never showed.
    for (const bool stored : {true, false}) {
        std::string settings;
        if (stored) {
            for (const char* name : notShown)
                settings += std::string("[") + name + "]\nWindowState=0\nLeft=612\nTop=344\nWidth=400\nHeight=200\n";
        }
        writeSettings(settings);
        closeMainWindowWhenRunning();
        EXPECT_EQ(WinMain(), 0);

        const plat::IniFile ini(GetIniFileName());
        for (const char* name : notShown) {
            SCOPED_TRACE(std::string(name) + (stored ? " stored" : " not stored"));
            if (!stored) {
                EXPECT_FALSE(ini.sectionExists(name));
                continue;
            }
            EXPECT_EQ(ini.readSection(name), QStringList({"WindowState", "Left", "Top", "Width", "Height"}));
            EXPECT_EQ(ini.readInteger(name, "Left", -1), 612);
            EXPECT_EQ(ini.readInteger(name, "Top", -1), 344);
            EXPECT_EQ(ini.readInteger(name, "Width", -1), 400);
            EXPECT_EQ(ini.readInteger(name, "Height", -1), 200);
        }
        // These windows are shown at start-up, so each run writes their placement whatever was
        // stored.
        for (const char* name : {"FNav", "Navset", "Offsets", "fJoystick"})
            EXPECT_TRUE(ini.valueExists(name, "Left")) << name << " was shown and saves its placement";
    }
}

TEST(WinMain, TheEchogramValuesAreWrittenOnlyByAWaterfallShownInTheRun)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "never shown");
        // An interval of 0 is read as 10 at a showing.
        writeSettings("[ECHOGRAM]\nDataWidth=120\nInterval=0\n");
        whenRunning([shown] {
            if (shown)
                fWaterfal->show();
            FNav->close();
        });
        EXPECT_EQ(WinMain(), 0);
        const plat::IniFile ini(GetIniFileName());
        EXPECT_EQ(ini.readString("ECHOGRAM", "DataWidth", ""), "120");
        // Shown, the window writes back the 10 it read for 0; never shown, the stored 0 stays.
        EXPECT_EQ(ini.readString("ECHOGRAM", "Interval", ""), shown ? "10" : "0");
    }
}

TEST(WinMain, StyleIsAppliedUnlessItIsThePlainLook)
{
    // The last style is applied before each case, so a case expecting nullptr proves WinMain left
    // the style alone; it must differ from Light, or the first case would prove nothing.
    const QString other = plat::ThemeManager::styleNames().back();
    ASSERT_NE(other, "Light");
    struct Case {
        const char* settings;
        const char* expectedStyle; // nullptr: the style in use before stays
        int errorBoxes;
    };
    const Case cases[] = {
        {"", "Light", 0},
        {"[APPLICATION]\nThemeStyle=Ostrevan - Default\n", nullptr, 0},
        {"[APPLICATION]\nThemeStyle=ostrevan - default\n", nullptr, 1}, // not exactly the name
        {"[APPLICATION]\nThemeStyle=Windows\n", "Windows", 0},
        {"[APPLICATION]\nThemeStyle=No Such Style\n", nullptr, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(plat::ThemeManager::apply(other));
        writeSettings(c.settings);
        plat::TestDialogs dialogs;
        closeMainWindowWhenRunning();
        EXPECT_EQ(WinMain(), 0);
        EXPECT_EQ(plat::ThemeManager::activeStyleName(), c.expectedStyle ? c.expectedStyle : other)
            << c.settings;
        EXPECT_EQ(int(dialogs.shown.size()), c.errorBoxes) << c.settings;
    }
}

TEST(WinMain, StartupSettingsAndTheirDefaults)
{
    struct Case {
        const char* settings;
        int fontSize;
        TColor depth, speed;
    };
    // Unreadable values fall back to the defaults: "abc" gives 40, "blue" leaves clNavy, while the
    // lower-case section and the spaced key still give 12.
    const Case cases[] = {
        {"", 40, clNavy, clBlack},
        {"[OVERLAY_SETTINGS]\nFontSize=abc\n", 40, clNavy, clBlack},
        {"[OVERLAY_SETTINGS]\nFontSize=24\nDepthColor=$FF\nSpeedColor=0x00FF00\n", 24, clRed, clLime},
        {"[overlay_settings]\nfontsize = 12 \nDepthColor=blue\n", 12, clNavy, clBlack},
    };
    for (const Case& c : cases) {
        writeSettings(c.settings);
        const StartupSettings s = ReadStartupSettings();
        EXPECT_EQ(s.fontSize, c.fontSize) << c.settings;
        EXPECT_EQ(s.depthColor, c.depth) << c.settings;
        EXPECT_EQ(s.speedColor, c.speed) << c.settings;
    }
}

TEST(WinMain, AnExceptionDuringStartupIsShownAndTheCreatedWindowsAreFreed)
{
    struct Case {
        std::function<void()> fail;
        QString shownText;
    };
    const Case cases[] = {
        {[] { throw plat::Exception("Cannot read the vessel outline"); }, "Cannot read the vessel outline"},
        {[] { throw std::runtime_error("not one of ours"); }, ""},
        {[] { throw 42; }, ""},
    };
    for (const Case& c : cases) {
        std::vector<FormSlot> forms = ProgramForms();
        // Slot 2 fails while being created, after slot 1 has made its window.
        forms[2].create = [fail = c.fail](QWidget*) -> QWidget* {
            fail();
            return nullptr;
        };
        // A QPointer turns null when its widget is destroyed, so it shows whether slot 1's window
        // was freed after the failure.
        QPointer<QWidget> created;
        forms[1].create = [&created, inner = forms[1].create](QWidget* owner) {
            created = inner(owner);
            return created.data();
        };
        plat::TestDialogs dialogs;
        EXPECT_EQ(WinMain(forms), 0);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, plat::TestDialogs::Kind::Error);
        // Only a plat::Exception's message is shown; any other thrown value gives an error box
        // with an empty text, and WinMain still returns 0.
        EXPECT_EQ(dialogs.shown[0].text, c.shownText);
        EXPECT_TRUE(created.isNull()) << "windows created before the failure are freed";
        for (QWidget* w : allReferences())
            EXPECT_EQ(w, nullptr);
    }
}
