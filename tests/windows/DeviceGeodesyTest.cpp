// The export and import commands read the geodesy settings from the device
// settings window.
#include "NavTestSupport.h"

#include "widgets/Controls.h"
#include "windows/DeviceGeodesy.h"
#include "windows/UGPS.h"

using navtest::NavWindow;

TEST_F(NavWindow, ExportAndImportReadTheDeviceSettingsGeodesy)
{
    start();
    ASSERT_NE(FGPS, nullptr);
    // Each box gets a distinct text, so a field read from the wrong box fails at that box's index.
    const std::pair<plat::Edit*, const char*> edits[] = {
        {FGPS->edSMA, "6378388"}, {FGPS->edIF, "297"},     {FGPS->edPPM, "-1.2"},   {FGPS->edRX, "0.1"},
        {FGPS->edRY, "0.2"},      {FGPS->edRZ, "0.3"},     {FGPS->edSX, "-87"},     {FGPS->edSY, "-98"},
        {FGPS->edSZ, "-121"},     {FGPS->edCM, "27"},      {FGPS->edRL, "0"},       {FGPS->edSF, "1"},
        {FGPS->edFE, "500000"},   {FGPS->edFN, "0"},       {FGPS->eLCCSP1, "36"},   {FGPS->eLCCSP2, "42"},
        {FGPS->eLCCCP, "39"},     {FGPS->eLCCM, "35"},     {FGPS->eLCCSF, "0.9996"}, {FGPS->eLCCFE, "400000"},
        {FGPS->eLCCFN, "100000"},
    };
    for (const auto& [edit, value] : edits)
        edit->setText(value);
    FGPS->cbUseLCCProjection->setChecked(true);
    FGPS->cLambert1->setChecked(false);

    // read lists the fields in the same order as edits, so read[i] must equal the text typed into
    // edits[i]. The two check boxes set just before are read back as UseLambert true and Lambert1
    // false.
    const TGeodesyTexts t = ReadDeviceGeodesy();
    const std::string read[] = {t.SMA, t.IF,   t.PPM,    t.RX,     t.RY,    t.RZ,   t.SX,    t.SY,    t.SZ,    t.CM,  t.RL,
                                t.SF,  t.FE,   t.FN,     t.LCCSP1, t.LCCSP2, t.LCCCP, t.LCCM, t.LCCSF, t.LCCFE, t.LCCFN};
    for (size_t i = 0; i < std::size(edits); ++i)
        EXPECT_EQ(read[i], edits[i].second) << i;
    EXPECT_TRUE(t.UseLambert);
    EXPECT_FALSE(t.Lambert1);
}
