// The GGA forwarding controls of the device settings window.
#include "navigation/GgaForwarding.h"
#include "platform/CodePage.h"
#include "platform/Format.h"
#include "values/Shared.h"
#include "windows/NumberBoxReading.h"
#include "windows/UGPS.h"

void TFGPS::CopyForwardControls()
{
    ForwardEnabled = cbEnableSensorForward->isChecked();
    ForwardUseUdp = rbForwardUDP->isChecked();
    ForwardUdpAddress = plat::toAnsi(edUDPIP->text());
    ForwardUdpPort = WholeInForce(edUDPPort, 10110);
    ForwardComPort = plat::toAnsi(cbSerialPort->text());
    ForwardSerialBaud = WholeInForce(cbSerialBaud->lineEdit(), 4800);
    ForwardSensorSelect = nav::ForwardSelectOf(plat::toAnsi(cbSensorSelect->text()), cbSensorSelect->itemIndex());
}

void TFGPS::cbEnableSensorForwardClick()
{
    CopyForwardControls();
    nav::UpdateForwardChannel();
}

// Another channel chosen while forwarding is on takes over at once.
void TFGPS::ForwardChannelChange()
{
    if (!cbEnableSensorForward->isChecked())
        return;
    CopyForwardControls();
    nav::UpdateForwardChannel();
}

void TFGPS::edUDPIPChange() { ForwardUdpAddress = plat::toAnsi(edUDPIP->text()); }

void TFGPS::cbSensorSelectChange()
{
    ForwardSensorSelect = nav::ForwardSelectOf(plat::toAnsi(cbSensorSelect->text()), cbSensorSelect->itemIndex());
    edUDPPort->setText(QString::number(nav::ForwardPortShown(ForwardUdpBasePort, ForwardSensorSelect)));
    ForwardUdpPort = WholeInForce(edUDPPort, 10110);
}

void TFGPS::edUDPPortChange()
{
    const int port = WholeInForce(edUDPPort, 10110);
    if (cbSensorSelect->text() == "ALL")
        ForwardUdpBasePort = port;
    ForwardUdpPort = port;
}

void TFGPS::FillSensorChoice()
{
    cbSensorSelect->clear();
    for (const std::string& item : nav::ForwardSensorItems(VesselSensors))
        cbSensorSelect->addItem(plat::fromAnsi(item));
}

void TFGPS::RebuildSensorChoice()
{
    const QString shown = cbSensorSelect->text();
    const int shownIndex = cbSensorSelect->itemIndex();
    FillSensorChoice();
    // Items are told apart by their position: two sensors may show the same text.
    if (shownIndex >= 0 && shownIndex < cbSensorSelect->count() && cbSensorSelect->itemText(shownIndex) == shown) {
        cbSensorSelect->setItemIndex(shownIndex);
        return;
    }
    cbSensorSelect->setText(shown);
    if (cbSensorSelect->itemIndex() < 0)
        cbSensorSelect->setItemIndex(0);
}

// The choice names the sensor it named before the change, at its new place; a
// chosen sensor that was deleted leaves nothing chosen, so that no other sensor's
// positions go out in its place. The port shown stays.
void TFGPS::SensorListChanged(int deleted)
{
    const int firstSensor = 2; // after "ALL" and "GPS"
    int chosen = cbSensorSelect->itemIndex();
    if (deleted >= 0 && chosen >= firstSensor + deleted)
        chosen = chosen == firstSensor + deleted ? -1 : chosen - 1;
    FillSensorChoice();
    cbSensorSelect->setItemIndex(chosen);
    ForwardSensorSelect = nav::ForwardSelectOf(plat::toAnsi(cbSensorSelect->text()), cbSensorSelect->itemIndex());
}
