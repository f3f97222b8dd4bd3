#include "windows/unavset.h"

#include "app/RuntimeTranslation.h"
#include "canvas/VarnekCanvas.h"
#include "platform/IniFile.h"
#include "platform/Timer.h"
#include "values/Shared.h"
#include "widgets/Dialogs.h"
#include "widgets/Fonts.h"
#include "widgets/NumberBox.h"
#include "windows/FormPlacement.h"
#include "windows/Forms.h"
#include "windows/NumberBoxChecks.h"
#include "windows/NumberBoxReading.h"
#include "windows/unavigation.h"

#include <QCloseEvent>
#include <QShowEvent>

using plat::NumberBox;

namespace {

const char* const kSection = "NAVIGATION_SETTINGS";
const char* const kVesselLayer = "~~Varnek Vessel";
const char* const kTrackLayers[] = {"track_fix", "track_float", "track_nofix"};
constexpr int kMinimumRate = 50;
constexpr int kDesignRate = 500;

// The stored whole numbers, with the key's default: a stored text that is no
// number gets the default.
struct StoredWhole {
    plat::Edit* TNavset::*edit;
    const char* key;
    const char* def;
};
const StoredWhole kStoredWholes[] = {{&TNavset::VesselWidth, "VesselWidth", "3"},
                                     {&TNavset::TrackWidth, "TrackWidth", "3"},
                                     {&TNavset::TrackDistance, "TrackDistance", "20"}};

TVarnekCanvas* map() { return FNav ? FNav->fcad : nullptr; }

plat::ColorBox* colorBox(const char* name, TColor color, QWidget* parent, const QRect& where)
{
    auto* box = new plat::ColorBox(parent);
    box->setObjectName(name);
    box->setSelected(color);
    box->setGeometry(where);
    return box;
}

plat::Edit* edit(const char* name, const QString& text, QWidget* parent, const QRect& where, int maxLength = 0)
{
    auto* e = new plat::Edit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setGeometry(where);
    e->setText(text);
    return e;
}

plat::UpDown* upDown(const char* name, plat::Edit* e, int maximum, int increment)
{
    auto* arrows = new plat::UpDown(e, e->parentWidget());
    arrows->setObjectName(name);
    arrows->setRange(0, maximum);
    arrows->setIncrement(increment);
    return arrows;
}

// A caption with room for its translations.
plat::Label* label(const QString& caption, QWidget* parent, int x, int y, int width)
{
    auto* l = new plat::Label(caption, parent);
    l->setGeometry(x, y, width, 16);
    return l;
}

} // namespace

TNavset::TNavset(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      m_reports([](const QString& text) { plat::Dialogs::get().error(text); })
{
    Navset = this;
    BuildForm();
}

void TNavset::BuildForm()
{
    setObjectName("Navset");
    TrackFormShowing(this);
    setWindowTitle("Navigation Settings");
    setFixedSize(185, 296);
    setFont(plat::makeFont("Tahoma", 8));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    auto* vessel = new plat::GroupBox(" Vessel Color && Width", this);
    vessel->setGeometry(4, 2, 177, 52);
    VesselColor = colorBox("VesselColor", clNavy, vessel, QRect(8, 20, 110, 24));
    VesselWidth = edit("VesselWidth", "2", vessel, QRect(124, 21, 26, 22), 2);
    UpDown1 = upDown("UpDown1", VesselWidth, 15, 1);

    label("Update Rate (ms)", this, 8, 62, 122);
    eVesselUpdateRate = edit("eVesselUpdateRate", QString::number(kDesignRate), this, QRect(130, 59, 34, 22));
    UpDown4 = upDown("UpDown4", eVesselUpdateRate, 5000, 50);

    auto* background = new plat::GroupBox("Background Color", this);
    background->setGeometry(4, 86, 177, 52);
    fcadColor = colorBox("fcadColor", clWhite, background, QRect(8, 20, 161, 24));

    auto* tracks = new plat::GroupBox(" Track Lines (Fixed/Float)", this);
    tracks->setGeometry(4, 142, 177, 100);
    ColorTracklines1 = colorBox("ColorTracklines1", clGreen, tracks, QRect(8, 20, 80, 24));
    ColorTracklines0 = colorBox("ColorTracklines0", clYellow, tracks, QRect(90, 20, 80, 24));
    cLineOrDot = new plat::CheckBox("Draw as Line", tracks);
    cLineOrDot->setObjectName("cLineOrDot");
    cLineOrDot->setGeometry(8, 48, 160, 20);
    label("Wid.", tracks, 4, 74, 27);
    TrackWidth = edit("TrackWidth", "2", tracks, QRect(32, 71, 20, 22), 2);
    UpDown2 = upDown("UpDown2", TrackWidth, 15, 1);
    // Right-aligned beside its edit, with room for "Mesafe (m)".
    label("Dist (m)", tracks, 70, 74, 65)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TrackDistance = edit("TrackDistance", "20", tracks, QRect(136, 71, 22, 22), 8);
    UpDown3 = upDown("UpDown3", TrackDistance, 500, 1);

    auto* alert = new plat::GroupBox("Alert", this);
    alert->setGeometry(4, 246, 177, 46);
    label("Shallow Water", alert, 8, 20, 90);
    edDepthAlert1 = edit("edDepthAlert1", "0.5", alert, QRect(100, 17, 50, 22));
    label("m", alert, 156, 20, 16);

    // The boxes the navigation cycle, the depth handler and the navigation timer
    // go by while a session runs; a "," typed in a whole number is shown, not dropped.
    new NumberBox(VesselWidth, " Vessel Color && Width", NumberBox::Kind::Whole);
    new NumberBox(eVesselUpdateRate, "Update Rate (ms)", NumberBox::Kind::Whole);
    new NumberBox(TrackWidth, "Wid.", NumberBox::Kind::Whole);
    new NumberBox(TrackDistance, "Dist (m)", NumberBox::Kind::Whole);
    new NumberBox(edDepthAlert1, "Shallow Water");

    for (const StoredWhole& w : kStoredWholes)
        m_settings.text(kSection, w.key, w.def, this->*w.edit);
    // A colour not stored yet keeps the design colour: black would hide the
    // vessel and its tracks on a black map.
    m_settings.color(kSection, "VesselColor", clNavy, VesselColor);
    m_settings.color(kSection, "ColorTracklines1", clGreen, ColorTracklines1);
    m_settings.color(kSection, "ColorTracklines0", clYellow, ColorTracklines0);
    m_settings.color(kSection, "BackgroundColor", clWhite, fcadColor);
    m_settings.flag(kSection, "cLineOrDot", true, cLineOrDot);
    m_settings.text(kSection, "edDepthAlert", "1", edDepthAlert1);

    fcadColor->OnChange = [this] { fcadColorChange(); };
    VesselColor->OnChange = [this] { VesselColorChange(); };
    VesselWidth->OnChange = [this] { VesselWidthChange(); };
    TrackWidth->OnChange = [this] { TrackWidthChange(); };
    TrackDistance->OnChange = [this] { TrackDistanceChange(); };
    edDepthAlert1->OnChange = [this] { edDepthAlert1Change(); };
    eVesselUpdateRate->OnChange = [this] { eVesselUpdateRateChange(); };
}

void TNavset::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TNavset::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

// The close writes the settings, so no box is left with a text that is no number:
// the operator's close (the close box) puts back the values in force and tells
// which; the program's own close (the full map, shut-down) puts them back without
// a message box in the way.
void TNavset::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous() && !PutBackUnreadableNumbers(this)) {
        event->ignore();
        return;
    }
    FormCloseQuery();
    event->accept();
}

void TNavset::FormShow()
{
    LoadFormPlacement(this, false);
    m_settings.load(kSection);
    // Each key on its own: a stored width or distance that is no number gets the
    // key's default and is told once; the other keys are read all the same.
    for (const StoredWhole& w : kStoredWholes) {
        plat::Edit* box = this->*w.edit;
        if (NumberBox::of(box)->acceptable())
            continue;
        // As the file holds it (the box takes two characters of a width).
        const QString stored = plat::IniFile(GetIniFileName()).readString(kSection, w.key, box->text());
        box->setText(w.def);
        m_reports.report(w.key, TranslatedText("%1: the stored text \"%2\" is not a whole number; %3 is used.")
                                    .arg(ShownBoxName(box), stored, w.def));
    }
}

void TNavset::reject()
{
    // Esc leaves the window as its close box does, saving.
    if (PutBackUnreadableNumbers(this))
        close();
}

void TNavset::FormCloseQuery()
{
    for (const NumberBox* number : findChildren<NumberBox*>()) {
        if (!number->acceptable() && number->finishedText())
            number->box()->setText(*number->finishedText());
    }
    m_settings.save(kSection);
    SaveFormPlacement(this);
}

void TNavset::FormHide() { SaveFormPlacement(this); }

void TNavset::RepaintMap()
{
    if (TVarnekCanvas* m = map()) {
        m->update();
        m->Update();
    }
}

void TNavset::fcadColorChange()
{
    if (TVarnekCanvas* m = map())
        m->SetBackgroundColor(fcadColor->selected());
}

void TNavset::VesselColorChange()
{
    TVarnekCanvas* m = map();
    if (!m)
        return;
    const int layer = m->LayerByName(kVesselLayer);
    if (layer < 0)
        return;
    m->SetLayerColor(layer, VesselColor->selected());
    RepaintMap();
}

void TNavset::VesselWidthChange()
{
    if (VesselWidth->text().isEmpty()) {
        VesselWidth->setText("2"); // runs this handler again
        return;
    }
    TVarnekCanvas* m = map();
    if (!m)
        return;
    const int layer = m->LayerByName(kVesselLayer);
    if (layer < 0)
        return;
    m->SetLayerWidth(layer, WholeInForce(VesselWidth, 2));
    RepaintMap();
}

void TNavset::TrackWidthChange()
{
    if (TrackWidth->text().isEmpty()) {
        TrackWidth->setText("2");
        return;
    }
    TVarnekCanvas* m = map();
    if (!m)
        return;
    const int width = WholeInForce(TrackWidth, 2);
    for (const char* name : kTrackLayers) {
        const int layer = m->LayerByName(name);
        if (layer >= 0)
            m->SetLayerWidth(layer, width);
    }
    RepaintMap();
}

void TNavset::TrackDistanceChange()
{
    if (TrackDistance->text().isEmpty())
        TrackDistance->setText("1");
}

void TNavset::edDepthAlert1Change()
{
    if (edDepthAlert1->text().isEmpty())
        edDepthAlert1->setText("0");
}

// While the text is no number (empty too), the rate in force stays.
void TNavset::eVesselUpdateRateChange()
{
    const int rate = std::max(kMinimumRate, WholeInForce(eVesselUpdateRate, kDesignRate));
    if (FNav && FNav->tMap)
        FNav->tMap->setInterval(rate);
}
