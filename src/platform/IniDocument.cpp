/*
 * Parses INI lines into a preamble and a list of sections whose lines each carry their text as
 * read and their trimmed key name, and lines() writes them back in the same order. Lookups go
 * through findSection and findKey, which match trimmed names without regard to case and return the
 * first match, so later duplicates are kept but never reached. Edits replace, insert or remove
 * single lines or sections, leaving every other line, comment and blank line as it was read.
 */
#include "platform/IniDocument.h"

#include <utility>

namespace plat {
namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<QString> sectionName(const QString& line)
{
    const QString t = trimBlanks(line);
    if (!t.startsWith(u'['))
        return std::nullopt;
    // A line such as "[abc" with no closing bracket is not a header; text after the "]" is
    // ignored, so "[a] x" names section "a".
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimBlanks(t.mid(1, close - 1));
}

QString keyOf(const QString& line)
{
    const QString t = trimBlanks(line);
    // Comment lines hold no key even when they contain "=", so "; a=1" is never found as key "a".
    if (t.startsWith(u';'))
        return {};
    // The key is cut from the untrimmed line and then trimmed, so " x = 1" gives "x"; a line
    // without "=" holds no key.
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : trimBlanks(line.left(eq));
}

QString valueOf(const QString& line)
{
    QString v = trimBlanks(line.mid(line.indexOf(u'=') + 1));
    // Only a pair of like quotes is removed: "'a b'" gives "a b", while a value opening with " and
    // closing with ' stays as written.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

} // namespace

QString trimBlanks(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

IniDocument IniDocument::parse(const QStringList& lines)
{
    IniDocument doc;
    for (const QString& line : lines) {
        // A header starts a new section even when its name was seen before; that later section
        // keeps its lines but lookups stop at the first.
        if (const auto name = sectionName(line)) {
            doc.m_sections.push_back({line, *name, {}});
        } else if (doc.m_sections.empty()) {
            doc.m_preamble.push_back(line);
        } else {
            doc.m_sections.back().lines.push_back({line, keyOf(line)});
        }
    }
    return doc;
}

QStringList IniDocument::lines() const
{
    QStringList out(m_preamble.begin(), m_preamble.end());
    for (const Section& s : m_sections) {
        out.append(s.header);
        for (const Line& l : s.lines)
            out.append(l.text);
    }
    return out;
}

const IniDocument::Section* IniDocument::findSection(const QString& name) const
{
    const QString wanted = trimBlanks(name);
    for (const Section& s : m_sections)
        if (sameName(s.name, wanted))
            return &s;
    return nullptr;
}

IniDocument::Section* IniDocument::findSection(const QString& name)
{
    // The mutable lookup reuses the const one; casting the result back is allowed because *this is
    // not const here.
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

IniDocument::Line* IniDocument::findKey(Section& s, const QString& key)
{
    const QString wanted = trimBlanks(key);
    if (wanted.isEmpty())
        return nullptr;
    for (Line& l : s.lines)
        if (!l.key.isEmpty() && sameName(l.key, wanted))
            return &l;
    return nullptr;
}

const IniDocument::Line* IniDocument::findKey(const Section& s, const QString& key)
{
    // Shares the search with the mutable overload; the line is handed back as const, so nothing is
    // changed through the cast.
    return findKey(const_cast<Section&>(s), key);
}

QString IniDocument::lastLine() const
{
    if (m_sections.empty())
        return m_preamble.empty() ? QString() : m_preamble.back();
    const Section& s = m_sections.back();
    return s.lines.empty() ? s.header : s.lines.back().text;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    const Line* l = s ? findKey(*s, key) : nullptr;
    if (!l)
        return std::nullopt;
    return valueOf(l->text);
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString name = trimBlanks(key);
    const Line entry{name + u'=' + value, name};
    Section* s = findSection(section);
    if (!s) {
        // A new section goes at the end, after a blank line.
        if (!trimBlanks(lastLine()).isEmpty()) {
            if (m_sections.empty())
                m_preamble.push_back(QString());
            else
                m_sections.back().lines.push_back({QString(), QString()});
        }
        const QString trimmed = trimBlanks(section);
        m_sections.push_back({u'[' + trimmed + u']', trimmed, {entry}});
        return;
    }
    if (Line* found = findKey(*s, key)) {
        *found = entry;
        return;
    }
    auto at = s->lines.end();
    // Stepping back over trailing blank lines puts the new key after the last line with text:
    // lines "a=1", "", "" get "b=2" at index 1, keeping the blanks before the next section.
    while (at != s->lines.begin() && trimBlanks((at - 1)->text).isEmpty())
        --at;
    s->lines.insert(at, entry);
}

bool IniDocument::eraseSection(const QString& section)
{
    const QString wanted = trimBlanks(section);
    const auto before = m_sections.size();
    // Every section with the name goes, duplicates included, not only the first one findSection
    // would reach.
    std::erase_if(m_sections, [&](const Section& s) { return sameName(s.name, wanted); });
    return m_sections.size() != before;
}

bool IniDocument::deleteKey(const QString& section, const QString& key)
{
    Section* s = findSection(section);
    const Line* l = s ? findKey(*s, key) : nullptr;
    if (!l)
        return false;
    // The pointer becomes an index so the line can be erased through an iterator; only the first
    // matching key is removed.
    s->lines.erase(s->lines.begin() + (l - s->lines.data()));
    return true;
}

bool IniDocument::sectionExists(const QString& section) const
{
    return findSection(section) != nullptr;
}

QStringList IniDocument::keys(const QString& section) const
{
    QStringList out;
    if (const Section* s = findSection(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty() && !out.contains(l.key, Qt::CaseInsensitive))
                out.append(l.key);
    return out;
}

QStringList IniDocument::sections() const
{
    QStringList out;
    for (const Section& s : m_sections)
        if (!out.contains(s.name, Qt::CaseInsensitive))
            out.append(s.name);
    return out;
}

} // namespace plat
