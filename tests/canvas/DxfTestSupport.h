#pragma once
// Small helpers for the DXF tests: DXF texts built from groups, files in the test's folder and
// the shapes of a layer.
#include "canvas/Drawing.h"
#include "support/TestDirs.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dxftest {

// "code\nvalue\n" for each pair, codes written right-aligned in three columns as CAD programs do.
inline std::string groups(std::initializer_list<std::pair<int, std::string>> list)
{
    std::string out;
    for (const auto& [code, value] : list) {
        std::string c = std::to_string(code);
        out += std::string(c.size() < 3 ? 3 - c.size() : 0, ' ') + c + "\n" + value + "\n";
    }
    return out;
}

inline std::string section(const std::string& name, const std::string& body)
{
    return groups({{0, "SECTION"}, {2, name}}) + body + groups({{0, "ENDSEC"}});
}

// A whole file: a header, the optional tables and blocks, the entities.
inline std::string file(const std::string& entities, const std::string& tables = "", const std::string& blocks = "")
{
    std::string out = section("HEADER", groups({{9, "$ACADVER"}, {1, "AC1009"}}));
    if (!tables.empty())
        out += section("TABLES", tables);
    if (!blocks.empty())
        out += section("BLOCKS", blocks);
    out += section("ENTITIES", entities);
    return out + groups({{0, "EOF"}});
}

inline QString path(const QString& name) { return QString::fromStdString(testsupport::TestDirs::root()) + "/" + name; }

inline QString write(const QString& name, const std::string& text)
{
    const QString p = path(name);
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.data(), qsizetype(text.size()));
    return p;
}

template <class S> std::vector<const S*> shapesOf(const TVDrawing& d, int layer)
{
    std::vector<const S*> out;
    for (const auto& s : d.Shapes())
        if (s->Layer == layer)
            if (const auto* t = dynamic_cast<const S*>(s.get()))
                out.push_back(t);
    return out;
}

inline std::string source(const std::string& relative) { return std::string(OVX_SOURCE_DIR) + "/" + relative; }

} // namespace dxftest
