#pragma once
// The device settings window under test: the main window it reaches, then the
// device settings and realtime windows, created in start-up order over the
// settings file the test wrote.
#include "NavTestSupport.h"

#include "devices/VarnekSerialGPS.h"
#include "navigation/GgaForwarding.h"
#include "platform/Timer.h"
#include "widgets/ColorBox.h"

#include "platform/Exceptions.h"
#include "support/EventLoopWait.h"

#include <QApplication>
#include <QStringList>

namespace devtest {

// The operator picks the item with that text.
inline void pick(plat::ComboBox* box, const QString& text)
{
    box->setText(text);
    ASSERT_GE(box->currentIndex(), 0) << text.toStdString();
    emit box->activated(box->currentIndex());
}

inline void pick(plat::ColorBox* box, TColor color)
{
    box->setSelected(color);
    ASSERT_NE(box->currentIndex(), plat::ColorBox::kCustomItem);
    emit box->activated(box->currentIndex());
}

inline plat::IniFile ini() { return plat::IniFile(GetIniFileName()); }

inline QString stored(const char* section, const char* key) { return ini().readString(section, key, "<none>"); }

// Every section and key of the settings file with its value.
inline QStringList settingsContents()
{
    QStringList all;
    const plat::IniFile f = ini();
    for (const QString& section : f.readSections())
        for (const QString& key : f.readSection(section))
            all << section + "/" + key + "=" + f.readString(section, key, "");
    return all;
}

inline int countOf(const QString& text, const QString& part) { return int(text.count(part)); }

struct DeviceSettings : navtest::NavWindow {
    TFGPS* gps = nullptr;
    TfRealtime* realtime = nullptr;

    void TearDown() override
    {
        nav::CloseForwardChannel();
        unsetenv("OVX_SERIAL_MAP");
        plat::Locations::reload();
        navtest::NavWindow::TearDown();
    }
    TFGPS* make()
    {
        create(false);
        gps = new TFGPS(nav.get());
        realtime = new TfRealtime(nav.get());
        return gps;
    }
    static void sensors(std::initializer_list<const char*> names)
    {
        VesselSensors.clear();
        for (const char* name : names) {
            TVesselSensor s;
            s.Name = name;
            VesselSensors.push_back(s);
        }
    }
};

} // namespace devtest
