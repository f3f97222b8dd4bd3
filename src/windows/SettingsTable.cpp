/*
 * Keeps a list of settings entries, each an ini section and key with a closure that loads the
 * control and one that saves it. The typed helpers build those closures for one control kind each.
 * load reads one section's entries from the program's ini file in two passes, so chosen keys load
 * last. save writes a section inside one update committed at the end, or into an ini file the
 * caller holds. writeBackStored rewrites the values already stored for a section, and keys lists a
 * section's keys.
 */
#include "windows/SettingsTable.h"

#include "platform/Format.h"
#include "platform/IniFile.h"
#include "values/Shared.h"
#include "widgets/ColorBox.h"
#include "widgets/Controls.h"

void SettingsTable::add(const char* section, const char* key, std::function<void(const plat::IniFile&)> load,
                        std::function<void(plat::IniFile&)> save)
{
    // The entry keeps the section and key pointers and the closures keep the raw control pointers,
    // so all of them must stay valid while the table is used.
    m_entries.push_back({section, key, std::move(load), std::move(save)});
}

void SettingsTable::text(const char* section, const char* key, std::optional<QString> def, plat::ComboBox* control)
{
    // With no `def`, the control's current text is the default, so a key missing from the file
    // leaves the control as it is.
    add(
        section, key,
        [=](const plat::IniFile& ini) { control->setText(ini.readString(section, key, def.value_or(control->text()))); },
        [=](plat::IniFile& ini) { ini.writeString(section, key, control->text()); });
}

void SettingsTable::text(const char* section, const char* key, std::optional<QString> def, plat::Edit* control)
{
    add(
        section, key,
        [=](const plat::IniFile& ini) { control->setText(ini.readString(section, key, def.value_or(control->text()))); },
        [=](plat::IniFile& ini) { ini.writeString(section, key, control->text()); });
}

void SettingsTable::flag(const char* section, const char* key, std::optional<bool> def, plat::CheckBox* control)
{
    add(
        section, key,
        [=](const plat::IniFile& ini) {
            // No `def` means the box's current state stands when the key is missing.
            control->setChecked(ini.readBool(section, key, def.value_or(control->isChecked())));
        },
        [=](plat::IniFile& ini) { ini.writeBool(section, key, control->isChecked()); });
}

void SettingsTable::choice(const char* section, const char* key, bool def, plat::RadioButton* yes,
                           plat::RadioButton* no)
{
    // A missing key sets `yes` to `def` and `no` to the opposite; only `yes` is saved, so the pair
    // is stored as one flag.
    add(
        section, key,
        [=](const plat::IniFile& ini) {
            const bool value = ini.readBool(section, key, def);
            yes->setChecked(value);
            no->setChecked(!value);
        },
        [=](plat::IniFile& ini) { ini.writeBool(section, key, yes->isChecked()); });
}

void SettingsTable::color(const char* section, const char* key, TColor def, plat::ColorBox* control)
{
    // The colour is stored as an integer value and read back the same way.
    add(
        section, key,
        [=](const plat::IniFile& ini) { control->setSelected(ini.readInteger(section, key, def)); },
        [=](plat::IniFile& ini) { ini.writeInteger(section, key, control->selected()); });
}

void SettingsTable::wholeNumber(const char* section, const char* key, int def, plat::Edit* control)
{
    // Loading shows the stored integer as decimal text, so the box holds the number's own digits
    // and not the file's text.
    add(
        section, key,
        [=](const plat::IniFile& ini) { control->setText(QString::number(ini.readInteger(section, key, def))); },
        [=](plat::IniFile& ini) { ini.writeInteger(section, key, plat::strToIntDef(control->text(), def)); });
}

void SettingsTable::load(const QString& section, const QStringList& last) const
{
    const plat::IniFile ini(GetIniFileName());
    // Two passes over entries in the order added: first the keys not in `last`, then those in it.
    // With entries A, B, C and `last` {B}, the order is A, C, B.
    for (const bool later : {false, true}) {
        for (const Entry& e : m_entries) {
            if (e.section == section && last.contains(e.key) == later)
                e.load(ini);
        }
    }
}

void SettingsTable::save(const QString& section) const
{
    plat::IniFile ini(GetIniFileName());
    // All of the section's entries are written inside one update and committed once; the
    // two-argument save writes into the caller's file and leaves the commit to the caller.
    ini.beginUpdate();
    save(section, ini);
    ini.commit();
}

void SettingsTable::save(const QString& section, plat::IniFile& ini) const
{
    for (const Entry& e : m_entries) {
        if (e.section == section)
            e.save(ini);
    }
}

void SettingsTable::writeBackStored(const QString& section, plat::IniFile& ini) const
{
    for (const Entry& e : m_entries) {
        // Only keys the file already holds are rewritten, each with its stored text written back
        // as text; keys not yet stored stay absent.
        if (e.section == section && ini.valueExists(section, e.key))
            ini.writeString(section, e.key, ini.readString(section, e.key, QString()));
    }
}

QStringList SettingsTable::keys(const QString& section) const
{
    // Keys come in the order they were added, and a key added twice appears twice.
    QStringList list;
    for (const Entry& e : m_entries) {
        if (e.section == section)
            list << e.key;
    }
    return list;
}
