// The main window's form: tool bars and their buttons, the map panel, the bottom
// panel with the status bar, the timers and the file dialogs; the zoom buttons.
#include "windows/unavigation.h"

#include "canvas/VarnekCanvas.h"
#include "platform/Timer.h"
#include "widgets/Controls.h"
#include "widgets/StatusBar.h"

#include <QHBoxLayout>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const int kRealtimeButtonWidth = 97;
// The drawing bar's buttons take the width of their caption, at least this, so
// that the whole row fits a screen of 1280 pixels in either language.
const int kDrawButtonMinWidth = 72;
const int kShapeButtonWidth = 24;
// The width a caption button was given before its first fitting: fixed (> 0)
// or at least (< 0).
const char* const kDesignWidth = "ovxDesignWidth";

plat::ToolBar* makeToolBar(QMainWindow* window, const char* name, Qt::ToolBarArea area)
{
    auto* bar = new plat::ToolBar(window);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    window->addToolBar(area, bar);
    return bar;
}

// A button of the tool bar, of a fixed width, or (width < 0) as wide as its
// caption and at least -width. Without a handler it is disabled (its command is
// not part of the program yet).
plat::ToolButton* addButton(QToolBar* bar, const char* name, const QString& caption, int width,
                            std::function<void()> handler)
{
    auto* b = new plat::ToolButton(caption, bar);
    b->setObjectName(name);
    if (width > 0)
        b->setFixedWidth(width);
    else
        b->setMinimumWidth(-width);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(bool(handler));
    b->OnClick = std::move(handler);
    bar->addWidget(b);
    return b;
}

} // namespace

void TFNav::BuildForm()
{
    OpenDialog1.title = "Dialog Open";
    SaveDialog1.title = "Dialog Save";
    SaveDialog1.overwritePrompt = true;

    BuildToolBars();

    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel4 = new plat::Panel(client);
    Panel4->setObjectName("Panel4");
    Panel4->setBevel(false);
    auto* mapLayout = new QVBoxLayout(Panel4);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Panel4, 1);

    BuildStatusBar();
    column->addWidget(pRealtime);
    setCentralWidget(client);

    BuildMenus();
    BuildTimers();

    // A minimum size of the window's own, the normal layout's: the layout's own
    // would change as the full map hides and shows the bars, and each change sends
    // the window manager the window's size hints with its size of the moment, which
    // some (icewm) keep as the size to restore a maximized window to.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(1, 1)));
}

void TFNav::BuildToolBars()
{
    const int rw = kRealtimeButtonWidth;
    tRealtime = makeToolBar(this, "tRealtime", Qt::TopToolBarArea);
    bRealtime = addButton(tRealtime, "bRealtime", "Realtime", rw, {});
    tbRunline = addButton(tRealtime, "tbRunline", "Runline", rw, [this] { tbRunlineClick(); });
    ConnectIcon = addButton(tRealtime, "ConnectIcon", "Settings", rw, {});
    tbFixed = addButton(tRealtime, "tbFixed", "Fixed", rw, [this] { tbFixedClick(); });
    tbFloat = addButton(tRealtime, "tbFloat", "Float", rw, [this] { tbFloatClick(); });
    tbAuto = addButton(tRealtime, "tbAuto", "Auto", rw, [this] { tbAutoClick(); });
    bSelectTracks = addButton(tRealtime, "bSelectTracks", "Select Track", rw, [this] { bSelectTracksClick(); });
    bDelSelected = addButton(tRealtime, "bDelSelected", "Delete Slected", rw, [this] { bDelSelectedClick(); });
    bFollowVessel = addButton(tRealtime, "bFollowVessel", "Follow", rw, [this] { bFollowVesselClick(); });
    ToolButton13 = addButton(tRealtime, "ToolButton13", "No follow", rw, [this] { ToolButton13Click(); });
    addToolBarBreak(Qt::TopToolBarArea);

    const int dw = -kDrawButtonMinWidth;
    tDraw = makeToolBar(this, "tDraw", Qt::TopToolBarArea);
    bOpen = addButton(tDraw, "bOpen", "Open", dw, [this] { Open1Click(); });
    bSave = addButton(tDraw, "bSave", "Save", dw, [this] { Save1Click(); });
    Zoomin = addButton(tDraw, "Zoomin", "Zoom In", dw, [this] { ZoominClick(); });
    Zoomout = addButton(tDraw, "Zoomout", "Zoom Out", dw, [this] { ZoomoutClick(); });
    Zoomextents = addButton(tDraw, "Zoomextents", "Extents", dw, [this] { ZoomextentsClick(); });
    Zoomwindow = addButton(tDraw, "Zoomwindow", "Window", dw, [this] { ZoomwindowClick(); });
    Zoomdynamic = addButton(tDraw, "Zoomdynamic", "Dynamic", dw, [this] { ZoomdynamicClick(); });
    Zoompan = addButton(tDraw, "Zoompan", "Pan", dw, [] {}); // has no action of its own
    bMouseSelect = addButton(tDraw, "bMouseSelect", "Select Shapes", dw, {});
    ToolButton11 = addButton(tDraw, "ToolButton11", "Clear User Shapes", dw, [this] { ToolButton11Click(); });
    btEventAdd = addButton(tDraw, "btEventAdd", "Add Event", dw, [this] { btEventAddClick(); });
    btEventReset = addButton(tDraw, "btEventReset", "Reset Event", dw, [this] { btEventResetClick(); });
    bExit = addButton(tDraw, "bExit", "Exit", dw, [this] { bExitClick(); });
    bRestart = addButton(tDraw, "bRestart", "Restart", dw, [this] { bRestartClick(); });

    // The drawing tools, top to bottom.
    const int sw = kShapeButtonWidth;
    tShape = makeToolBar(this, "tShape", Qt::LeftToolBarArea);
    tShape->setOrientation(Qt::Vertical);
    struct Tool {
        plat::ToolButton** button;
        const char* name;
        const char* glyph;
        const char* hint;
        void (TFNav::*handler)();
    };
    const Tool tools[] = {
        {&ToolButton7, "ToolButton7", "\u2022", "Point", &TFNav::ToolButton10Click},
        {&ToolButton12, "ToolButton12", "\u2571", "Line", &TFNav::ToolButton9Click},
        {&ToolButton21, "ToolButton21", "\u25AD", "Rectangle", &TFNav::ToolButton16Click},
        {&ToolButton23, "ToolButton23", "\u2307", "Polyline", &TFNav::ToolButton14Click},
        {&ToolButton27, "ToolButton27", "\u2B2D", "Ellipse", &TFNav::ToolButton19Click},
        {&ToolButton28, "ToolButton28", "\u2B20", "Polygon", &TFNav::ToolButton15Click},
        {&ToolButton29, "ToolButton29", "\u223F", "Spline", &TFNav::ToolButton17Click},
        {&ToolButton30, "ToolButton30", "\u25E0", "Arc", &TFNav::ToolButton20Click},
        {&ToolButton31, "ToolButton31", "\u25CB", "Circle", &TFNav::ToolButton18Click},
    };
    for (const Tool& t : tools) {
        const auto handler = t.handler;
        *t.button = addButton(tShape, t.name, QString::fromUtf8(t.glyph), sw, [this, handler] { (this->*handler)(); });
        (*t.button)->setToolTip(t.hint);
        QFont glyphFont = (*t.button)->font();
        glyphFont.setPixelSize(16);
        (*t.button)->setFont(glyphFont);
        (*t.button)->setFixedHeight(sw);
    }
}

void TFNav::FitToolButtons()
{
    // A button never narrower than its caption: where the bar is too short for all
    // of them, the last ones move to the bar's extension menu instead of being cut.
    for (QToolBar* bar : std::initializer_list<QToolBar*>{tRealtime, tDraw}) {
        for (auto* b : bar->findChildren<plat::ToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (!b->property(kDesignWidth).isValid())
                b->setProperty(kDesignWidth, b->minimumWidth() == b->maximumWidth() ? b->minimumWidth()
                                                                                  : -b->minimumWidth());
            const int design = b->property(kDesignWidth).toInt();
            const int needed = b->sizeHint().width();
            if (design > 0)
                b->setFixedWidth(std::max(design, needed));
            else
                b->setMinimumWidth(std::max(-design, needed));
        }
    }
}

void TFNav::BuildStatusBar()
{
    pRealtime = new plat::Panel(centralWidget() ? centralWidget() : this);
    pRealtime->setObjectName("pRealtime");
    pRealtime->setBevel(false);
    auto* row = new QHBoxLayout(pRealtime);
    row->setContentsMargins(0, 0, 0, 0);
    sStatusBar = new plat::StatusBar(pRealtime);
    sStatusBar->setObjectName("sStatusBar");
    for (int i = 0; i < 7; ++i)
        sStatusBar->addPanel(100);
    row->addWidget(sStatusBar);
}

void TFNav::BuildTimers()
{
    tMap = new plat::Timer(this);
    tMap->setObjectName("tMap");
    tMap->setInterval(200);
    tMap->onTimer = [this] { tMapTimer(); };

    tEchogram = new plat::Timer(this);
    tEchogram->setObjectName("tEchogram");
    tEchogram->setInterval(200);
    tEchogram->setEnabled(true);
    tEchogram->onTimer = [this] { tEchogramTimer(); };

    tScreenshot = new plat::Timer(this);
    tScreenshot->setObjectName("tScreenshot");
    tScreenshot->setInterval(30000);
    tScreenshot->setEnabled(true);
    tScreenshot->onTimer = [this] { tScreenshotTimer(); };
}

// ---- zoom: in and out by a fifth about the centre of the world window

void TFNav::ZoominClick()
{
    fcad->ZoomAt(0.2, (fcad->WorldLeft + fcad->WorldRight) / 2, (fcad->WorldTop + fcad->WorldBottom) / 2);
}

void TFNav::ZoomoutClick()
{
    fcad->ZoomAt(-0.2, (fcad->WorldLeft + fcad->WorldRight) / 2, (fcad->WorldTop + fcad->WorldBottom) / 2);
}

void TFNav::ZoomextentsClick() { fcad->ZoomExtents(); }

void TFNav::ZoomwindowClick() { fcad->ToolMode = dtZoomWindow; }

void TFNav::ZoomdynamicClick() { fcad->ToolMode = dtZoomDynamic; }
