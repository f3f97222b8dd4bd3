#include "windows/unavigation.h"

#include "app/DictionaryTranslator.h"
#include "app/TranslationManager.h"
#include "canvas/VarnekCanvas.h"
#include "devices/VarnekSerialGPS.h"
#include "platform/FileUtil.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "platform/Locations.h"
#include "platform/CodePage.h"
#include "platform/Timer.h"
#include "values/Shared.h"
#include "widgets/Application.h"
#include "widgets/Controls.h"
#include "widgets/StatusBar.h"
#include "windows/Bathymetry.h"
#include "windows/FormPlacement.h"
#include "windows/MessageWindowLine.h"
#include "windows/Forms.h"
#include "windows/RealtimeData.h"
#include "windows/TranslationEditor.h"
#include "windows/UGPS.h"
#include "windows/URunlines.h"
#include "windows/USoundVelocity.h"
#include "windows/uCanvas.h"
#include "windows/uJoystick.h"
#include "windows/unavset.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLayout>
#include <QThread>

namespace {

QString q(const std::string& ansi) { return plat::fromAnsi(ansi); }

// The named layers of the main map, in the order they are made, with their ids.
struct NamedLayer {
    const char* name;
    int* id;
};
const NamedLayer kNavLayers[] = {
    {"Varnek Grid", &GridLayer},          {"track_fix", &FixTrackLayer},
    {"track_nofix", &NoFixTrackLayer},    {"track_float", &FloatTrackLayer},
    {"varnek_tempshape", &TempShapeLayer}, {"varnek_usershape", &UserShapeLayer},
    {"event_number", &EventLayer},        {"~~Varnek Vessel", &VesselLayer},
};

// Creates the folder (with missing parents) when it does not exist; a failure
// is not reported.
void makeFolder(const std::string& folder)
{
    if (!plat::directoryExists(q(folder)))
        plat::forceDirectories(q(folder));
}

} // namespace

std::string ProjectFromCommandLine(const QStringList& arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        const QString ext = plat::extractFileExt(arg).toLower();
        if ((ext == ".bvnx" || ext == ".bvn") && plat::fileExists(arg))
            return plat::toAnsi(arg);
    }
    return {};
}

std::string ProjectDataFolder(const std::string& fileName)
{
    auto withoutSlash = [](std::string folder) {
        if (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return folder;
    };
    const std::string folder = withoutSlash(plat::extractFilePath(fileName));
    const std::string parent = withoutSlash(plat::extractFilePath(folder));
    return parent.empty() ? folder : parent;
}

TFNav::TFNav(QWidget* owner) : QMainWindow(owner), m_cycleReports(ShowInMessageWindow), m_reports(ShowInMessageWindow)
{
    FNav = this;
    setObjectName("FNav");
    TrackFormShowing(this);
    setWindowTitle("Ostrevan");
    resize(987, 541);
    BuildForm();
    FormCreate();
}

TFNav::~TFNav() { delete m_translationEditor; }

void TFNav::FormCreate()
{
    // 1. The day's folders.
    for (const std::string& folder : {DayFolder, ProjectFolder, LogFolder, XyzFolder, SvpFolder,
                                      DayFolder + "JPG", DayFolder + "MP4"})
        makeFolder(folder);

    // 2. The program's icon, when it is beside the program.
    const QString iconFile = QString::fromStdString(plat::Locations::get().programDir) + "Ostrevan2.ico";
    if (plat::fileExists(iconFile)) {
        const QIcon icon(iconFile);
        QApplication::setWindowIcon(icon);
        setWindowIcon(icon);
    }

    // 3, 4. The dictionary in the stored language; the stored overlay font size.
    if (!TranslationManager)
        TranslationManager = new TTranslationManager();
    // Message-box buttons and the texts the platform widgets show, in the language.
    m_dictionaryTranslator = new TDictionaryTranslator(this);
    QCoreApplication::installTranslator(m_dictionaryTranslator);
    bool mapVisible = false;
    {
        const plat::IniFile ini(GetIniFileName());
        const std::string language = ini.readString("SETTINGS", "Language", "en").toStdString();
        OverlayFontSize = plat::strToIntDef(ini.readString("OVERLAY_SETTINGS", "FontSize", "40"), 40);
        mapVisible = ini.readBool("SETTINGS", "SatelliteMapVisible", false);
        if (language != "en")
            TranslationManager->SetLanguage(language);
    }

    // 6. The status bar: the language and map panels.
    sStatusBar->OnClick = [this] { StatusBarClick(); };
    sStatusBar->OnDblClick = [this] { StatusBarDblClick(); };
    if (sStatusBar->panelCount() >= 5) {
        sStatusBar->setPanelText(4, q(TranslationManager->CurrentLanguage).toUpper());
        sStatusBar->setPanelWidth(4, sStatusBar->textWidth("EN") + 16);
    }
    while (sStatusBar->panelCount() < 7)
        sStatusBar->addPanel(100);
    sStatusBar->setPanelWidth(6, 80);

    // 7. The GNSS receiver's and the echo sounder's serial components.
    ZGPS1 = new TVarnekSerialGPS(this);
    ZSENSOR = new TVarnekSerialGPS(this);
    WireSessionEvents();

    // 8. The map filling its panel, with the stored satellite-map setting.
    fcad = new TVarnekCanvas(Panel4);
    fcad->setObjectName("fcad");
    Panel4->layout()->addWidget(fcad);
    fcad->SetMapEnabled(mapVisible);
    ShowMapState();

    // 9. The map's background colour.
    fcad->SetBackgroundColor(
        TColor(plat::IniFile(GetIniFileName()).readInteger("NAVIGATION_SETTINGS", "BackgroundColor", 0xFFFFFF)));

    // 10. The map's events, the shape selection button and the key preview. The
    // window measures from one right click to the next itself.
    fcad->OnWorldMouseMove = [this](TVarnekCanvas* sender, int16_t shift, double x, double y, double magnitude,
                                    double angle) { fcadWorldMouseMove(sender, shift, x, y, magnitude, angle); };
    fcad->OnWorldMouseDown = [this](TVarnekCanvas* sender, int16_t button, int16_t shift, int16_t action, double x,
                                    double y) { fcadWorldMouseDown(sender, button, shift, action, x, y); };
    fcad->OnDrawBegin = [this](TVarnekCanvas* sender, int16_t type, double x, double y) {
        fcadDrawBegin(sender, type, x, y);
    };
    fcad->OnDrawEnd = [this](TVarnekCanvas* sender, int16_t type, double x, double y) {
        fcadDrawEnd(sender, type, x, y);
    };
    fcad->OnDblClick = [this](TVarnekCanvas* sender) { fcadDblClick(sender); };
    fcad->OwnMeasure = false;
    bMouseSelect->OnClick = [this] { bMouseSelectClick(); };
    bMouseSelect->setEnabled(true);
    qApp->installEventFilter(this);

    // 12. The port monitor and the realtime button.
    PortMonitorEnabled = true;
    bRealtime->setText(q(TranslationManager->Translate("Start")));
    bRealtime->setFixedWidth(70);

    // 13. A project named on the command line.
    CommandLineProject = ProjectFromCommandLine(QCoreApplication::arguments());
}

void TFNav::FormShow()
{
    // 1. The satellite map takes the device settings' projection now and at
    // every change of it.
    EnsureNavLayers();
    ApplyLanguage();
    ApplyMapProjection();
    FollowGeodesyEdits();

    // 2, 3. The project of the command line, else the last automatic save.
    std::string name;
    if (!CommandLineProject.empty() && plat::fileExists(q(CommandLineProject))) {
        name = CommandLineProject;
        CommandLineProject.clear();
    } else {
        name = plat::toAnsi(plat::IniFile(GetIniFileName()).readString("FILE", "Last File Saved", ""));
    }
    // A project that cannot be read is reported; the rest of the showing runs.
    if (!name.empty() && plat::fileExists(q(name))) {
        try {
            fcad->LoadProject(q(name), 0);
            SetCurrentFile(name);
        } catch (...) {
            plat::showException(std::current_exception());
        }
    }

    // 4. The vessel and grid layers start empty; a project without them keeps
    // every shape.
    for (const char* layer : {"~~Varnek Vessel", "Varnek Grid"}) {
        const int id = fcad->LayerByName(layer);
        if (id >= 0)
            fcad->DeleteLayerShapes(id);
    }

    // 5.
    setWindowTitle(q("Ostrevan - " + name));

    // 6, 7.
    ReadCanvasSettings();
    ApplyScreenshotInterval();

    // 8.
    EnsureNavLayers();
    LoadFormPlacement(this, true);

    // 9.
    if (Offsets)
        Offsets->show();
    if (fJoystick)
        fJoystick->show();
}

void TFNav::ReadCanvasSettings()
{
    const plat::IniFile ini(GetIniFileName());
    // The stored view fitted to the map panel as it is now.
    fcad->SetWorldWindow(ini.readFloat("CANVAS", "PlanWorldLeft", 0), ini.readFloat("CANVAS", "PlanWorldTop", 1000),
                         ini.readFloat("CANVAS", "PlanWorldRight", 1000),
                         ini.readFloat("CANVAS", "PlanWorldBottom", 0));
    fcad->GridAutoScale = ini.readBool("CANVAS", "GridAutoScale", true);
    fcad->DepthSpeedDisplayMode = ini.readInteger("CANVAS", "DepthSpeedDisplayMode", 0);
    fcad->GGAOverlayPosition = ini.readInteger("CANVAS", "GGAOverlayPosition", 0);
    fcad->Redraw();
}

void TFNav::WriteCanvasSettings()
{
    plat::IniFile ini(GetIniFileName());
    ini.writeFloat("CANVAS", "PlanWorldLeft", fcad->WorldLeft);
    ini.writeFloat("CANVAS", "PlanWorldRight", fcad->WorldRight);
    ini.writeFloat("CANVAS", "PlanWorldTop", fcad->WorldTop);
    ini.writeFloat("CANVAS", "PlanWorldBottom", fcad->WorldBottom);
    ini.writeBool("CANVAS", "GridAutoScale", fcad->GridAutoScale);
    ini.writeInteger("CANVAS", "DepthSpeedDisplayMode", fcad->DepthSpeedDisplayMode);
    ini.writeInteger("CANVAS", "GGAOverlayPosition", fcad->GGAOverlayPosition);
}

// The screenshot timer takes the stored interval in seconds; 0 switches it off.
// The device settings window shows the interval.
void TFNav::ApplyScreenshotInterval()
{
    const int seconds = plat::IniFile(GetIniFileName()).readInteger("SCREENSHOT", "Interval", 60);
    if (FGPS)
        FGPS->eScreenshotInterval->setText(QString::number(seconds));
    tScreenshot->setInterval(seconds * 1000);
    tScreenshot->setEnabled(seconds > 0);
}

void TFNav::FormCloseQuery()
{
    // 1. No new session; what is queued runs first.
    bRealtime->setEnabled(false);
    QCoreApplication::processEvents();
    QThread::msleep(50);

    // 2. The ports, the GNSS receiver's first.
    for (TVarnekSerialGPS* port : {ZGPS1, ZSENSOR}) {
        try {
            port->Close();
        } catch (...) {
        }
    }

    // 3.
    QThread::msleep(50);

    // 4. The automatic project save.
    Save1Click();

    // 5. The placements of the windows that remember them.
    for (QWidget* w : std::initializer_list<QWidget*>{Offsets, Navset, FNav, fRealtime, fSVP, fRunline1,
                                                      fWaterfal, fJoystick}) {
        if (w)
            SaveFormPlacement(w);
    }

    // 6. The tool windows close with the main window.
    for (QWidget* w : std::initializer_list<QWidget*>{Navset, Offsets, FGPS, fRealtime, fRunline1, fWaterfal}) {
        if (w)
            w->close();
    }

    // 7. The view.
    WriteCanvasSettings();
}

void TFNav::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TFNav::closeEvent(QCloseEvent* event)
{
    // The close is never refused; the shut-down runs once.
    if (!m_closed) {
        m_closed = true;
        FormCloseQuery();
    }
    event->accept();
}

void TFNav::EnsureNavLayers()
{
    if (!fcad)
        return;
    for (const NamedLayer& layer : kNavLayers) {
        int id = fcad->LayerByName(layer.name);
        if (id < 0)
            id = fcad->AddLayer(layer.name);
        *layer.id = id;
    }
}

void TFNav::SetCurrentFile(const std::string& fileName)
{
    CurrentProjectFile = fileName;
    if (sStatusBar->panelCount() < 4)
        return;
    const QString folder = q(ProjectDataFolder(fileName));
    sStatusBar->setPanelText(3, folder);
    sStatusBar->setPanelWidth(3, sStatusBar->textWidth(folder) + 20);
}
