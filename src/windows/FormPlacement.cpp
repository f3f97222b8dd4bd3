#include "windows/FormPlacement.h"

#include "values/Shared.h"
#include "platform/IniFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

enum StoredState { Normal = 0, Minimized = 1, Maximized = 2 };

int storedState(const QWidget* form)
{
    const Qt::WindowStates s = form->windowState();
    if (s & Qt::WindowMinimized)
        return Minimized;
    if (s & Qt::WindowMaximized)
        return Maximized;
    return Normal;
}

// A left or top that is negative or lies beyond the primary screen becomes 0.
QPoint clampToPrimaryScreen(QPoint pos)
{
    if (pos.x() < 0)
        pos.setX(0);
    if (pos.y() < 0)
        pos.setY(0);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->geometry().size();
        if (pos.x() >= size.width())
            pos.setX(0);
        if (pos.y() >= size.height())
            pos.setY(0);
    }
    return pos;
}

} // namespace

void SaveFormPlacement(QWidget* form)
{
    plat::IniFile ini(GetIniFileName());
    const QString section = form->objectName();
    ini.writeInteger(section, "WindowState", storedState(form));
    ini.writeInteger(section, "Left", form->x());
    ini.writeInteger(section, "Top", form->y());
    ini.writeInteger(section, "Width", form->width());
    ini.writeInteger(section, "Height", form->height());
}

void LoadFormPlacement(QWidget* form, bool withSize)
{
    const plat::IniFile ini(GetIniFileName());
    const QString section = form->objectName();
    if (ini.readInteger(section, "WindowState", Normal) == Maximized) {
        form->setWindowState(Qt::WindowMaximized);
        return;
    }
    const QPoint stored(ini.readInteger(section, "Left", 0), ini.readInteger(section, "Top", 0));
    if (withSize)
        form->resize(ini.readInteger(section, "Width", form->width()),
                     ini.readInteger(section, "Height", form->height()));
    form->move(clampToPrimaryScreen(stored));
}
