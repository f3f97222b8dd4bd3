/*
 * Tests loading and saving the vessel sensor list through the settings file named by
 * GetIniFileName(), using the shared values VesselSensors, ShowSensorLabels and
 * ActiveTrackingSensor. The fixture resets the shared values and deletes the settings file before
 * each test, then each test writes the file text itself or saves and reloads. Loading returns the
 * stored numbers it could not read, with the value it used instead. SensorListText is checked for
 * the text a list shows for one sensor.
 */
#include "navigation/VesselSensorSettings.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "values/Shared.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Sensors : testing::Test {
    Sensors()
    {
        InitSharedValues();
        // Removing the file keeps saves made by earlier tests from being loaded here.
        QFile::remove(QString::fromStdString(GetIniFileName()));
    }
    static void write(const std::string& text)
    {
        // Opening in write mode replaces the whole file with the given text.
        plat::TextFile f(QString::fromStdString(GetIniFileName()), plat::TextFile::Mode::Write);
        f.write(text);
    }
    static plat::IniFile ini() { return plat::IniFile(GetIniFileName()); }
    // Only name, offsets and visibility are set; colour and marker size keep the defaults of
    // TVesselSensor.
    static TVesselSensor sensor(const char* name, double x, double y, bool visible = true)
    {
        TVesselSensor s;
        s.Name = name;
        s.OffsetX = x;
        s.OffsetY = y;
        s.Visible = visible;
        return s;
    }
};

} // namespace

TEST_F(Sensors, NoSectionGivesAnEmptyListWithLabelsAndTheAntenna)
{
    VesselSensors = {sensor("old", 1, 1)};
    ShowSensorLabels = false;
    ActiveTrackingSensor = 4;
    // There is no settings file at all, so the list is cleared, labels are turned on and the
    // tracked sensor becomes -1, which the test calls the antenna.
    nav::LoadVesselSensors();
    EXPECT_TRUE(VesselSensors.empty());
    EXPECT_TRUE(ShowSensorLabels);
    EXPECT_EQ(ActiveTrackingSensor, -1);
}

TEST_F(Sensors, MissingKeysAndSectionsTakeTheirDefaults)
{
    // Count says two sensors but only SENSOR_0 exists, so the second is built entirely from
    // defaults.
    write("[VESSEL_SENSORS]\r\nShowLabels=0\r\nActiveTrackingSensor=1\r\nCount=2\r\n"
          "[SENSOR_0]\r\nName=Echo\r\nOffsetX=1.5\r\nOffsetY=-2\r\nColor=255\r\nVisible=0\r\nMarkerSize=9\r\n");
    nav::LoadVesselSensors();
    ASSERT_EQ(VesselSensors.size(), 2u);
    EXPECT_FALSE(ShowSensorLabels);
    EXPECT_EQ(ActiveTrackingSensor, 1);
    const TVesselSensor& echo = VesselSensors[0];
    EXPECT_EQ(echo.Name, "Echo");
    EXPECT_EQ(echo.OffsetX, 1.5);
    EXPECT_EQ(echo.OffsetY, -2);
    // The stored colour 255 loads as clRed.
    EXPECT_EQ(echo.Color, clRed);
    EXPECT_FALSE(echo.Visible);
    EXPECT_EQ(echo.MarkerSize, 9);
    const TVesselSensor& second = VesselSensors[1];
    // A sensor without a section is named "Sensor" followed by its index.
    EXPECT_EQ(second.Name, "Sensor1");
    EXPECT_EQ(second.OffsetX, 0);
    EXPECT_EQ(second.OffsetY, 0);
    EXPECT_EQ(second.Color, 16711680);
    EXPECT_TRUE(second.Visible);
    EXPECT_EQ(second.MarkerSize, 6);
}

// Offsets and marker sizes stored as texts that are no numbers take the key's
// default and are returned to be told; readable ones and missing keys are not.
TEST_F(Sensors, StoredNumbersThatAreNoNumbersTakeTheDefaultAndAreReturned)
{
    struct Case {
        const char* key;
        const char* stored;
        double loaded;
        bool unreadable;
    };
    // "27,5" with a comma and an empty value are unreadable, while "-1e1" reads as -10 and "0x10"
    // as 16. A marker size of "9.5" is not a whole number and falls back to the default 6.
    const Case cases[] = {
        {"OffsetX", "27.5", 27.5, false}, {"OffsetX", "27,5", 0, true},   {"OffsetY", "-1e1", -10, false},
        {"OffsetY", "abc", 0, true},      {"OffsetY", "", 0, true},       {"MarkerSize", "9", 9, false},
        {"MarkerSize", "0x10", 16, false}, {"MarkerSize", "9.5", 6, true}, {"MarkerSize", "big", 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        // Sensor 0 always holds OffsetX=1; the tested key sits on sensor 1, named "Bow".
        write(std::string("[VESSEL_SENSORS]\r\nCount=2\r\n[SENSOR_0]\r\nName=Echo\r\nOffsetX=1\r\n[SENSOR_1]\r\n"
                          "Name=Bow\r\n")
              + c.key + "=" + c.stored + "\r\n");
        const std::vector<nav::UnreadableSensorNumber> unreadable = nav::LoadVesselSensors();
        ASSERT_EQ(VesselSensors.size(), 2u);
        const TVesselSensor& bow = VesselSensors[1];
        const double loaded = std::string(c.key) == "OffsetX" ? bow.OffsetX
                              : std::string(c.key) == "OffsetY" ? bow.OffsetY
                                                                : bow.MarkerSize;
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(VesselSensors[0].OffsetX, 1) << "the other sensor is read";
        ASSERT_EQ(unreadable.size(), c.unreadable ? 1u : 0u);
        if (c.unreadable) {
            EXPECT_EQ(unreadable[0].Index, 1);
            EXPECT_EQ(unreadable[0].Sensor, "Bow");
            EXPECT_EQ(unreadable[0].Key, c.key);
            EXPECT_EQ(unreadable[0].Stored, c.stored);
            // Used is the default actually taken, equal to the expected loaded value.
            EXPECT_EQ(unreadable[0].Used, c.loaded);
        }
    }
}

TEST_F(Sensors, TrackedIndexOutsideTheListBecomesTheAntenna)
{
    struct Case {
        int stored;
        int count;
        int loaded;
    };
    // An index at or past the count becomes -1, e.g. 2 of 2. An index inside the list stays, and
    // so do negative indices such as -5.
    const Case cases[] = {{3, 2, -1}, {2, 2, -1}, {1, 2, 1}, {0, 0, -1}, {-1, 2, -1}, {-5, 2, -5}};
    for (const Case& c : cases) {
        write("[VESSEL_SENSORS]\r\nActiveTrackingSensor=" + std::to_string(c.stored)
              + "\r\nCount=" + std::to_string(c.count) + "\r\n");
        nav::LoadVesselSensors();
        EXPECT_EQ(ActiveTrackingSensor, c.loaded) << c.stored << " of " << c.count;
    }
}

TEST_F(Sensors, SavingAShorterListErasesTheStaleSections)
{
    VesselSensors = {sensor("A", 1, 0), sensor("B", 2, 0), sensor("C", 3, 0), sensor("D", 4, 0), sensor("E", 5, 0)};
    nav::SaveVesselSensors();
    ini().writeString("SENSOR_7", "Name", "beyond the stored count");
    // After removing "B" the list is A, C, D, E; erasing index 2 then removes "D", leaving A, C,
    // E.
    VesselSensors.erase(VesselSensors.begin() + 1);
    VesselSensors.erase(VesselSensors.begin() + 2);
    // The second save writes Count 3 and deletes the sections for indices 3 and 4 that the
    // previous count of 5 covered.
    nav::SaveVesselSensors();
    EXPECT_EQ(ini().readInteger("VESSEL_SENSORS", "Count", -1), 3);
    EXPECT_FALSE(ini().sectionExists("SENSOR_3"));
    EXPECT_FALSE(ini().sectionExists("SENSOR_4"));
    EXPECT_TRUE(ini().sectionExists("SENSOR_7")) << "sections beyond the stored count are not touched";
    // Each sensor section holds exactly these six keys in this order.
    EXPECT_EQ(ini().readSection("SENSOR_0"),
              (QStringList{"Name", "OffsetX", "OffsetY", "Color", "Visible", "MarkerSize"}));

    nav::LoadVesselSensors();
    ASSERT_EQ(VesselSensors.size(), 3u);
    EXPECT_EQ(VesselSensors[0].Name, "A");
    EXPECT_EQ(VesselSensors[1].Name, "C");
    EXPECT_EQ(VesselSensors[2].Name, "E");
    EXPECT_EQ(VesselSensors[2].OffsetX, 5);
}

TEST_F(Sensors, RoundTripKeepsEveryField)
{
    TVesselSensor s = sensor("Trans ducer", -0.125, 12.75, false);
    s.Color = 0x123456;
    s.MarkerSize = 11;
    VesselSensors = {s};
    ShowSensorLabels = false;
    // Index 0 is inside the one-sensor list, so it survives the load unchanged.
    ActiveTrackingSensor = 0;
    nav::SaveVesselSensors();
    VesselSensors.clear();
    nav::LoadVesselSensors();
    ASSERT_EQ(VesselSensors.size(), 1u);
    EXPECT_EQ(VesselSensors[0].Name, "Trans ducer");
    EXPECT_EQ(VesselSensors[0].OffsetX, -0.125);
    EXPECT_EQ(VesselSensors[0].OffsetY, 12.75);
    EXPECT_EQ(VesselSensors[0].Color, 0x123456);
    EXPECT_FALSE(VesselSensors[0].Visible);
    EXPECT_EQ(VesselSensors[0].MarkerSize, 11);
    EXPECT_FALSE(ShowSensorLabels);
    EXPECT_EQ(ActiveTrackingSensor, 0);
}

TEST_F(Sensors, ListTextShowsOffsetsWithTwoDecimalsAndHiddenSensors)
{
    struct Case {
        TVesselSensor sensor;
        const char* text;
    };
    // Offsets show two decimals, "(hidden)" is added only for an invisible sensor, and -0.001
    // shows as "0.00" without a minus sign. An empty name leaves the text starting with a space.
    const Case cases[] = {{sensor("Echo", 1.5, -2, false), "Echo [1.50, -2.00] (hidden)"},
                          {sensor("Bow", 0, 5.005, true), "Bow [0.00, 5.01]"},
                          {sensor("", -0.001, 0, true), " [0.00, 0.00]"}};
    for (const Case& c : cases)
        EXPECT_EQ(nav::SensorListText(c.sensor), c.text);
}
