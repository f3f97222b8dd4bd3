#pragma once
// The contents of a Windows profile (INI) file, without the disk: "[section]"
// lines followed by "key=value" lines. Section and key names are compared
// without regard to case and without the blanks around them; where a name occurs
// twice, the first one counts. Lines that are neither (comments, blank lines,
// lines before the first section) are kept as they are. The order of sections
// and keys is kept; a new key goes after the last line of its section that is
// not blank, a new section at the end, after a blank line.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace plat {

class IniDocument {
public:
    static IniDocument parse(const QStringList& lines);
    QStringList lines() const;

    // The value as written after the "=", blanks around it removed and one pair
    // of enclosing quotes (" or ') taken off; nothing when the key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    // True when something was removed.
    bool eraseSection(const QString& section);
    bool deleteKey(const QString& section, const QString& key);

    bool sectionExists(const QString& section) const;
    // The key names of a section, in file order, each once.
    QStringList keys(const QString& section) const;
    // The section names, in file order, each once.
    QStringList sections() const;

private:
    struct Line {
        QString text;
        QString key; // trimmed key name; empty for a line that holds no key
    };
    struct Section {
        QString header; // the "[...]" line as written
        QString name;   // trimmed
        std::vector<Line> lines;
    };

    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    static Line* findKey(Section& s, const QString& key);
    static const Line* findKey(const Section& s, const QString& key);
    QString lastLine() const; // the file's last line ("" for an empty file)

    std::vector<QString> m_preamble; // lines before the first section
    std::vector<Section> m_sections;
};

// Blanks and tabs removed from both ends.
QString trimBlanks(const QString& text);

} // namespace plat
