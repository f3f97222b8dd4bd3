// The main menu with its shortcuts, the translation of the windows, the language
// commands and the translation editor.
#include "windows/unavigation.h"

#include "app/DictionaryTranslator.h"
#include "app/RuntimeTranslation.h"
#include "app/TranslationManager.h"
#include "app/VarnekNumericKeypad.h"
#include "app/VarnekSimpleKeyboard.h"
#include "canvas/MapTileLayer.h"
#include "canvas/VarnekCanvas.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "values/Shared.h"
#include "widgets/Controls.h"
#include "widgets/StatusBar.h"
#include "widgets/WindowShowing.h"
#include "windows/About.h"
#include "windows/Bathymetry.h"
#include "windows/Forms.h"
#include "windows/RealtimeData.h"
#include "windows/TranslationEditor.h"
#include "windows/UGPS.h"
#include "windows/UMsg.h"
#include "windows/URunlines.h"
#include "windows/UShape.h"
#include "windows/USoundVelocity.h"
#include "windows/uCanvas.h"
#include "windows/uNTRIPSettings.h"
#include "windows/uRTCMParsing.h"
#include "windows/Latency.h"
#include "windows/USVPGraph.h"
#include "windows/uTheme.h"
#include "windows/uJoystick.h"
#include "windows/unavset.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <set>

namespace {

// TranslationManager is used without a check; ApplyLanguage, the only caller here, returns before
// any call when there is none.
QString translated(const char* english)
{
    return plat::fromAnsi(TranslationManager->Translate(english));
}

// Builds the items of the menus in menu order. Where two items carry the same
// shortcut, only the first receives it, so every key is bound once.
class MenuBuilder {
public:
    // The builder does not own the bar; the menus and actions it adds belong to the bar's object
    // tree.
    explicit MenuBuilder(QMenuBar* bar) : m_bar(bar) {}

    // The new menu becomes the target of the item calls that follow; "File1", for example, names
    // the menu and "File1Item" its action in the bar.
    QMenu* menu(const char* name, const char* caption)
    {
        m_menu = m_bar->addMenu(caption);
        m_menu->setObjectName(name);
        m_menu->menuAction()->setObjectName(QString(name) + "Item");
        return m_menu;
    }

    // An empty key binds nothing, and a key already bound by an earlier item leaves this one with
    // its caption and no shortcut, so the order of the calls decides which item gets a shared key.
    QAction* item(const char* name, const char* caption, const QKeySequence& key, std::function<void()> handler)
    {
        QAction* a = m_menu->addAction(caption);
        a->setObjectName(name);
        if (!key.isEmpty() && m_bound.insert(key).second)
            a->setShortcut(key);
        // The handler is copied into the slot, and the action is the connection's context, so the
        // connection ends with the action.
        QObject::connect(a, &QAction::triggered, a, [handler] { handler(); });
        return a;
    }

private:
    QMenuBar* m_bar;
    QMenu* m_menu = nullptr;
    // The keys handed out so far, compared with QKeySequence's own ordering.
    std::set<QKeySequence> m_bound;
};

} // namespace

// The menus and items are made in the order they appear, and that same order decides which of two
// items asking for one key receives it.
void TFNav::BuildMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    // A non-native bar is drawn inside the window on every platform, so the menu moves with the
    // window's layout.
    MainMenu1->setNativeMenuBar(false);
    setMenuBar(MainMenu1);

    MenuBuilder m(MainMenu1);
    // The empty sequence given to items that carry no shortcut.
    const QKeySequence none;
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    const auto ctrlAlt = [](Qt::Key key) { return QKeySequence(Qt::CTRL | Qt::ALT | key); };

    File1 = m.menu("File1", "File");
    New1 = m.item("New1", "New", ctrl(Qt::Key_N), [this] { New1Click(); });
    Open1 = m.item("Open1", "Open...", ctrl(Qt::Key_O), [this] { Open1Click(); });
    Save1 = m.item("Save1", "Save", ctrl(Qt::Key_S), [this] { Save1Click(); });
    SaveAs1 = m.item("SaveAs1", "Save As...", ctrl(Qt::Key_W), [this] { SaveAs1Click(); });
    Import1 = m.item("Import1", "Import...", ctrl(Qt::Key_I), [this] { Import1Click(); });
    Export1 = m.item("Export1", "Export...", ctrl(Qt::Key_X), [this] { Export1Click(); });
    Exit1 = m.item("Exit1", "Exit", ctrl(Qt::Key_Q), [this] { Exit1Click(); });

    Zoom1 = m.menu("Zoom1", "Zoom");
    In1 = m.item("In1", "In", ctrl(Qt::Key_I), [this] { ZoominClick(); });
    Out1 = m.item("Out1", "Out", ctrl(Qt::Key_O), [this] { ZoomoutClick(); });
    Extents1 = m.item("Extents1", "Extents", ctrlAlt(Qt::Key_E), [this] { ZoomextentsClick(); });
    Window1 = m.item("Window1", "Window", ctrl(Qt::Key_W), [this] { ZoomwindowClick(); });
    Dynamic1 = m.item("Dynamic1", "Dynamic", ctrlAlt(Qt::Key_D), [this] { ZoomdynamicClick(); });

    Tools1 = m.menu("Tools1", "Tools");
    VesselShape1 = m.item("VesselShape1", "Vessel Shape...", none, [this] { VesselShape1Click(); });
    OpenLogFolder1 = m.item("OpenLogFolder1", "Open Log Folder", ctrl(Qt::Key_L), [this] { OpenLogFolder1Click(); });
    LatencyWatchSet1 = m.item("LatencyWatchSet1", "Latency Watch/Set", none, [this] { LatencyWatchSet1Click(); });
    ImportOldOVX1 = m.item("ImportOldOVX1", "Import Old OVX...", none, [this] { ImportOldOVX1Click(); });
    ShowSatelliteImage1 =
        m.item("ShowSatelliteImage1", "Show Satellite Image", none, [this] { ShowSatelliteImage1Click(); });
    ClearSatelliteImageCahses1 = m.item("ClearSatelliteImageCahses1", "Clear Satellite Image Cahses...", none,
                                        [this] { ClearSatelliteImageCahses1Click(); });

    Edit1 = m.menu("Edit1", "Edit");
    Cleartracksunfixed1 = m.item("Cleartracksunfixed1", "Clear tracks unfixed", none, [this] { tbFloatClick(); });
    Cleartracksfixed1 = m.item("Cleartracksfixed1", "Clear tracks fixed", none, [this] { tbFixedClick(); });
    Clearshapesuseradded1 = m.item("Clearshapesuseradded1", "Clear shapes user added", none, [this] { ToolButton11Click(); });
    // Receives Del only once tracks are selected.
    Deletetracksselected1 = m.item("Deletetracksselected1", "Delete tracks selected", none, [this] { Deletetracksselected1Click(); });
    Followvessel1 = m.item("Followvessel1", "Follow vessel", none, [this] { bFollowVesselClick(); });
    Donotfollowvessel1 = m.item("Donotfollowvessel1", "Do not follow vessel", none, [this] { ToolButton13Click(); });
    // F12 here and F10 below are the only shortcuts without a modifier.
    MarkEvent1 = m.item("MarkEvent1", "Mark Event", QKeySequence(Qt::Key_F12), [this] { btEventAddClick(); });

    Window2 = m.menu("Window2", "Window");
    NavigationSettings1 = m.item("NavigationSettings1", "Navigation Settings...", none, [this] { NavigationSettings1Click(); });
    RealtimeWindow1 = m.item("RealtimeWindow1", "Realtime Window...", none, [this] { RealtimeWindow1Click(); });
    // Echogram1 and Offsets1 ask for Ctrl+O, which Open1 already holds, so neither receives it.
    Echogram1 = m.item("Echogram1", "Echogram...", ctrl(Qt::Key_O), [this] { Echogram1Click(); });
    Offsets1 = m.item("Offsets1", "Offsets...", ctrl(Qt::Key_O), [this] { Offsets1Click(); });
    ThemeSelection1 = m.item("ThemeSelection1", "Theme Selection...", none, [this] { ThemeSelection1Click(); });
    SoundVelocityProfile1 = m.item("SoundVelocityProfile1", "Sound Velocity Profile...", none, [this] { SoundVelocityProfile1Click(); });
    VarnekNTRIPClient1 = m.item("VarnekNTRIPClient1", "Varnek NTRIP Client...", none, [this] { VarnekNTRIPClient1Click(); });
    Generate1 = m.item("Generate1", "Generate Runline...", none, [this] { Generate1Click(); });
    DeviceSettings1 = m.item("DeviceSettings1", "Device Settings...", QKeySequence(Qt::Key_F10), [this] { DeviceSettings1Click(); });

    Languages1 = m.menu("Languages1", "Languages");
    English1 = m.item("English1", "English", none, [this] { English1Click(); });
    Turkish1 = m.item("Turkish1", "Turkish", none, [this] { Turkish1Click(); });
    TranslationEditor1 =
        m.item("TranslationEditor1", "Translation Editor", none, [this] { TranslationEditor1Click(); });

    Help1 = m.menu("Help1", "Help");
    RemoteSupport1 = m.item("RemoteSupport1", "Remote Support...", none, [this] { RemoteSupport1Click(); });
    About1 = m.item("About1", "About...", none, [this] { About1Click(); });
}

// Without a TranslationManager nothing changes; otherwise it sets every caption from the current
// language and can be called again after each switch.
void TFNav::ApplyLanguage()
{
    if (!TranslationManager)
        return;
    // Qt's own dialogs in the language too.
    m_dictionaryTranslator->Install();
    // Each top-level menu action is handed to TranslateMenuItem.
    const QList<QAction*> menus = MainMenu1->actions();
    for (QAction* top : menus)
        TranslateMenuItem(top);

    // The caption follows whether a session runs at the moment of the call.
    bRealtime->setText(translated(SessionRunning ? "Stop" : "Start"));
    bSelectTracks->setText(translated("Select Tracks"));
    bDelSelected->setText(translated("Delete Selected"));
    bFollowVessel->setText(translated("Follow Vessel"));
    ToolButton13->setText(translated("Do Not Follow"));
    ConnectIcon->setText(translated("Connect"));
    ToolButton11->setText(translated("Clear Shapes"));
    btEventAdd->setText(translated("Add Event"));
    btEventReset->setText(translated("Reset Event"));
    Zoomin->setText(translated("Zoom In"));
    Zoomout->setText(translated("Zoom Out"));
    bOpen->setText(translated("Open"));
    bSave->setText(translated("Save"));
    tbRunline->setText(translated("Runline"));
    OpenDialog1.title = translated("Dialog Open");
    SaveDialog1.title = translated("Dialog Save");
    // The buttons the form gives no caption of their own carry those of their
    // menu items, or their own, in the language too.
    Zoomextents->setText(translated("Extents"));
    Zoomwindow->setText(translated("Window"));
    Zoomdynamic->setText(translated("Dynamic"));
    Zoompan->setText(translated("Pan"));
    bMouseSelect->setText(translated("Select Shapes"));
    bExit->setText(translated("Exit"));
    bRestart->setText(translated("Restart"));
    tbFixed->setText(translated("Fixed"));
    tbFloat->setText(translated("Float"));
    tbAuto->setText(translated("Auto"));
    // Runs once all button texts are in the new language.
    FitToolButtons();

    if (fcad) {
        // The waiting text is set before ShowMapState so the map state shown uses the translated
        // text.
        fcad->MapTiles().WaitingText = translated("MAP: Waiting for GPS position...");
        ShowMapState();
    }

    // Every window in the list goes through TranslateForm, FNav among them.
    for (QWidget* form : std::initializer_list<QWidget*>{
             FNav, fRealtime, Navset, Offsets, FShape, fSVP, formAbout, FMsg, FGPS, frmNTRIPSettings, fRunline1,
             fJoystick, fLatency, fWaterfal, fTheme, fSVPGraph, fRTCMParsing, m_translationEditor})
        TranslateForm(form); // does nothing for a window that does not exist
    TranslateControlTree(NumericKeypad); // panels of their own over this window
    TranslateControlTree(SimpleKeyboard);
    // Set after TranslateForm, so this title replaces whatever that call gave the waterfall
    // window.
    if (fWaterfal)
        fWaterfal->setWindowTitle(translated("Acoustics Waterfall"));
    if (frmNTRIPSettings)
        frmNTRIPSettings->TranslateItems();
    if (fcad)
        fcad->Redraw();
}

// Switches the dictionary and every window to the language and keeps it for the
// next start.
static void switchLanguage(TFNav* nav, const char* code)
{
    // Without a TranslationManager the language is neither applied nor written to the settings
    // file.
    if (!TranslationManager)
        return;
    TranslationManager->SetLanguage(code);
    nav->ApplyLanguage();
    // The status bar's fifth panel shows the code in capitals, "tr" as "TR", only when the bar has
    // more than four panels.
    if (nav->sStatusBar->panelCount() > 4)
        nav->sStatusBar->setPanelText(4, QString(code).toUpper());
    // The code is written to the SETTINGS section after the windows are switched, so it is read
    // again at the next start.
    plat::IniFile(GetIniFileName()).writeString("SETTINGS", "Language", code);
}

void TFNav::English1Click() { switchLanguage(this, "en"); }

void TFNav::Turkish1Click() { switchLanguage(this, "tr"); }

void TFNav::TranslationEditor1Click()
{
    // The editor is made on the first click only and has no parent, so it is a window of its own;
    // later clicks show the same one.
    if (!m_translationEditor) {
        m_translationEditor = new TfTranslationEditor(nullptr);
        // Closing the editor does not count toward quitting the application when it is the last
        // window closed.
        m_translationEditor->setAttribute(Qt::WA_QuitOnClose, false);
    }
    plat::showAsked(*m_translationEditor);
}
