/*
 * Checks ProgramWindows, which builds the program's windows from the slots of ProgramForms. Each
 * slot has a name, a create function that takes the owner widget, and reference(), which reads the
 * global pointer of that window, such as FNav. createAll runs the slots in list order. The first
 * window becomes the main window and the parent of the others, and destroying ProgramWindows
 * clears every global. When a constructor throws, its own global is reset to null while the
 * earlier ones stay set until destruction.
 */
#include "windows/Forms.h"
#include "program/FormList.h"
#include "windows/unavigation.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Takes a snapshot of every slot's global, in list order.
std::vector<QWidget*> references(const std::vector<FormSlot>& forms)
{
    std::vector<QWidget*> refs;
    for (const auto& f : forms)
        refs.push_back(f.reference());
    return refs;
}

} // namespace

TEST(FormList, WindowsAreCreatedInOrderWithTheirReferenceSetFirst)
{
    const std::vector<std::string> expectedOrder = {
        "FNav",    "Navset",   "FShape", "FGPS",      "fRealtime", "FMsg",
        "Offsets", "formAbout", "fSVP",  "fRunline1", "fLatency",  "fWaterfal",
        "fTheme",  "fJoystick", "fSVPGraph", "frmNTRIPSettings", "fRTCMParsing"};
    const std::vector<FormSlot>& forms = ProgramForms();
    ASSERT_EQ(forms.size(), expectedOrder.size());

    // Each constructor is watched: before it runs no reference from its own on is
    // set; after it ran its own reference is the new window.
    std::vector<FormSlot> watched = forms;
    std::vector<std::vector<QWidget*>> before(forms.size());
    for (size_t i = 0; i < watched.size(); ++i) {
        // Each wrapper records which globals are set just before the real constructor runs. The
        // original create is captured by value so the wrapper calls the real one and not itself.
        watched[i].create = [&, i, inner = forms[i].create](QWidget* owner) {
            before[i] = references(forms);
            return inner(owner);
        };
    }
    std::vector<bool> visibleWhenCreated;
    {
        ProgramWindows windows(watched);
        windows.createAll([&](size_t i) {
            QWidget* w = forms[i].reference();
            ASSERT_NE(w, nullptr) << forms[i].name;
            EXPECT_EQ(w->objectName().toStdString(), expectedOrder[i]);
            for (size_t j = 0; j < forms.size(); ++j)
                EXPECT_EQ(before[i][j] != nullptr, j < i) << forms[i].name << " saw " << forms[j].name;
            // The first window has no parent, and every later one is owned by the main window.
            EXPECT_EQ(w->parentWidget(), i == 0 ? nullptr : windows.mainWindow()) << forms[i].name;
            visibleWhenCreated.push_back(w->isVisible());
        });
        EXPECT_EQ(windows.mainWindow(), static_cast<QWidget*>(FNav));
        EXPECT_EQ(windows.createdCount(), forms.size());
    }
    for (size_t i = 0; i < forms.size(); ++i) {
        // Of all the windows, only Navset and fJoystick are visible as soon as they are created.
        const bool shown = expectedOrder[i] == "Navset" || expectedOrder[i] == "fJoystick";
        EXPECT_EQ(visibleWhenCreated[i], shown) << expectedOrder[i];
        // Once ProgramWindows is destroyed, every global is back to null.
        EXPECT_EQ(forms[i].reference(), nullptr) << "reference kept after the end: " << forms[i].name;
    }
}

TEST(FormList, WindowsShowTheirCaptionAndClientSize)
{
    struct Case {
        const char* name;
        const char* caption;
        int width, height;
    };
    const Case cases[] = {
        {"FNav", "Ostrevan", 987, 541},
        {"Navset", "Navigation Settings", 185, 296},
        {"FGPS", "Settings", 754, 458},
        {"fRealtime", "Realtime Data", 192, 382},
        {"FMsg", "Message Window", 413, 192},
        {"Offsets", "Offsets Essential for Post Processing / Recovery", 489, 185},
        {"formAbout", "About Ostrevan", 0, 0},
        {"fLatency", "Latency", 205, 63},
        {"fWaterfal", "Acoustic Waterfall", 388, 147},
        {"fTheme", "Theme Selection", 320, 612},
        {"fJoystick", "Battery", 131, 42},
        {"fSVPGraph", "SVP Profile Graph - Drag Points or Lasso Select", 900, 550},
        {"frmNTRIPSettings", "Varnek NTRIP Client", 320, 498},
        {"fRTCMParsing", "RTCM Message Parser", 624, 441},
        {"FShape", "Vessel Geometry", 0, 0},
        {"fSVP", "Sound Velocity", 0, 0},
        {"fRunline1", "Runline Generator", 0, 0},
    };
    ProgramWindows windows(ProgramForms());
    windows.createAll();
    for (const Case& c : cases) {
        const auto found = std::find_if(ProgramForms().begin(), ProgramForms().end(),
                                        [&](const FormSlot& f) { return f.name == c.name; });
        ASSERT_NE(found, ProgramForms().end()) << c.name;
        QWidget* w = found->reference();
        EXPECT_EQ(w->windowTitle().toStdString(), c.caption);
        // A width of 0 marks a window whose size is not checked.
        if (c.width > 0) {
            EXPECT_EQ(w->size(), QSize(c.width, c.height)) << c.name;
        }
    }
}

TEST(FormList, AFailingConstructorLeavesNoReferenceBehind)
{
    // The first three slots are FNav, Navset and FShape.
    std::vector<FormSlot> forms(ProgramForms().begin(), ProgramForms().begin() + 3);
    forms[2].create = [](QWidget*) -> QWidget* {
        // The failing constructor sets its global first, as the real ones do, so createAll must
        // reset it to null after the throw.
        FShape = reinterpret_cast<TFShape*>(0x1); // set first, as every window does
        throw std::runtime_error("construction failed");
    };
    {
        ProgramWindows windows(forms);
        EXPECT_THROW(windows.createAll(), std::runtime_error);
        // Two windows were built. Navset stays set while windows exists and is cleared only by its
        // destructor.
        EXPECT_EQ(windows.createdCount(), 2u);
        EXPECT_EQ(FShape, nullptr);
        EXPECT_NE(Navset, nullptr);
    }
    EXPECT_EQ(FNav, nullptr);
    EXPECT_EQ(Navset, nullptr);
}
