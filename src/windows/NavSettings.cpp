// The satellite-map switch, the tile cache, the settings import and the clicks on
// the status bar.
#include "windows/unavigation.h"

#include "canvas/MapTileLayer.h"
#include "app/RuntimeTranslation.h"
#include "canvas/VarnekCanvas.h"
#include "platform/CodePage.h"
#include "platform/FileUtil.h"
#include "platform/IniFile.h"
#include "platform/Locations.h"
#include "platform/ProcessExit.h"
#include "values/Shared.h"
#include "widgets/Dialogs.h"
#include "windows/FileBrowser.h"
#include "widgets/StatusBar.h"
#include "windows/DeviceGeodesy.h"
#include "windows/Forms.h"
#include "windows/UGPS.h"

void TFNav::ShowMapState()
{
    if (sStatusBar->panelCount() <= 6)
        return;
    const QString text = TranslatedText(fcad->GetMapEnabled() ? "MAP: ON" : "MAP: OFF");
    sStatusBar->setPanelText(6, text);
    sStatusBar->setPanelWidth(6, sStatusBar->textWidth(text) + 16);
}

void TFNav::ApplyMapProjection()
{
    if (!fcad)
        return;
    const TGeodesyTexts t = ReadDeviceGeodesy();
    const TMapProjection projection =
        LocalGridProjection({t.SMA, t.IF, t.PPM, t.RX, t.RY, t.RZ, t.SX, t.SY, t.SZ}, {t.CM, t.RL, t.SF, t.FE, t.FN});
    const TMapProjection& now = fcad->MapTiles().Projection;
    if (projection.DatumString == now.DatumString && projection.TMParameters == now.TMParameters
        && projection.EllipsoidPair == now.EllipsoidPair)
        return;
    fcad->SetMapProjection(projection);
}

void TFNav::FollowGeodesyEdits()
{
    if (!FGPS)
        return;
    for (plat::Edit* edit : {FGPS->edSMA, FGPS->edIF, FGPS->edPPM, FGPS->edRX, FGPS->edRY, FGPS->edRZ, FGPS->edSX,
                             FGPS->edSY, FGPS->edSZ, FGPS->edCM, FGPS->edRL, FGPS->edSF, FGPS->edFE, FGPS->edFN})
        connect(edit, &QLineEdit::textChanged, this, [this] { ApplyMapProjection(); });
}

void TFNav::ShowSatelliteImage1Click()
{
    fcad->SetMapEnabled(!fcad->GetMapEnabled());
    ShowMapState();
    plat::IniFile(GetIniFileName()).writeBool("SETTINGS", "SatelliteMapVisible", fcad->GetMapEnabled());
}

void TFNav::ClearSatelliteImageCahses1Click()
{
    // The tiles the map holds in memory, then the disk cache the tile layer
    // writes: the tile files and the zoom folders holding them.
    if (fcad)
        fcad->ClearTileCache();
    const QString cache = QString::fromStdString(plat::Locations::get().appData) + "Varnek/OVX/MapCache/";
    if (plat::directoryExists(cache))
        plat::emptyFolder(cache);
    plat::Dialogs::get().info("Satellite image cache cleared.");
}

void TFNav::ImportOldOVX1Click()
{
    plat::FileDialogOptions options;
    options.title = "Import Old OVX INI File";
    options.filter = "INI Files (*.ini)|*.ini|All Files (*.*)|*.*";
    options.fileMustExist = true;
    const plat::FileDialogResult chosen = plat::FileDialogs::get().open(options);
    if (!chosen.accepted)
        return;
    plat::Dialogs& dialogs = plat::Dialogs::get();
    if (!plat::fileExists(chosen.path)) {
        dialogs.info("Source file does not exist.");
        return;
    }
    if (!plat::copyFile(chosen.path, plat::fromAnsi(GetIniFileName()))) {
        dialogs.info("Failed to copy INI file.");
        return;
    }
    dialogs.info("INI file imported successfully. The application will now close.");
    // No shut-down step may write over the imported file.
    plat::endProcess(-1);
}

void TFNav::StatusBarClick()
{
    const int x = sStatusBar->clickPos().x();
    const int left = sStatusBar->panelLeft(3);
    if (x < left || x > left + sStatusBar->panelWidth(3) || CurrentProjectFile.empty())
        return;
    OpenFolderInFileBrowser(plat::fromAnsi(ProjectDataFolder(CurrentProjectFile)));
}

void TFNav::StatusBarDblClick() { ShowSatelliteImage1Click(); }
