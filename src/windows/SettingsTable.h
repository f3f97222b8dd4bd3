#pragma once
// The settings a window keeps in its controls, declared once each: section,
// key, default and control. Loading sets the controls as the program sets them
// (edits and check boxes run their change handlers, combo and colour boxes do
// not); saving writes the controls' values. Each load of a section reads the
// settings file once, each save writes it once.
#include "platform/Color.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace plat {
class CheckBox;
class ColorBox;
class ComboBox;
class Edit;
class IniFile;
class RadioButton;
} // namespace plat

class SettingsTable {
public:
    // Texts. Without a default, a missing key leaves the control as it is.
    void text(const char* section, const char* key, std::optional<QString> def, plat::ComboBox* control);
    void text(const char* section, const char* key, std::optional<QString> def, plat::Edit* control);
    // Booleans written "1" and "0".
    void flag(const char* section, const char* key, std::optional<bool> def, plat::CheckBox* control);
    // A boolean choice between two radio buttons: true checks yes, false checks no.
    void choice(const char* section, const char* key, bool def, plat::RadioButton* yes, plat::RadioButton* no);
    // A colour as a signed decimal whole number.
    void color(const char* section, const char* key, TColor def, plat::ColorBox* control);
    // An edit's text written as a whole number (def when the text is none).
    void wholeNumber(const char* section, const char* key, int def, plat::Edit* control);

    // All keys of the section, in their order of declaration; the keys named in
    // last are set after the others.
    void load(const QString& section, const QStringList& last = {}) const;
    // Writes the settings file once.
    void save(const QString& section) const;
    // Into the file of a save of several sections (between its beginUpdate and commit).
    void save(const QString& section, plat::IniFile& ini) const;
    // Writes the section's stored values back as they are; keys not stored stay
    // missing. (A save while the controls do not hold the stored values yet.)
    void writeBackStored(const QString& section, plat::IniFile& ini) const;

    // The keys declared for the section, in their order.
    QStringList keys(const QString& section) const;

private:
    struct Entry {
        QString section;
        QString key;
        std::function<void(const plat::IniFile&)> load;
        std::function<void(plat::IniFile&)> save;
    };
    void add(const char* section, const char* key, std::function<void(const plat::IniFile&)> load,
             std::function<void(plat::IniFile&)> save);

    std::vector<Entry> m_entries;
};
