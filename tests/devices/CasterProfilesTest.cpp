// Caster profiles as lines of "profiles.txt".
#include "devices/CasterProfiles.h"

#include <gtest/gtest.h>

TEST(CasterProfiles, NameAndLine)
{
    const struct {
        ntrip::CasterProfile p;
        QString name;
    } cases[] = {
        {{"caster.example", "2101", "", "", "0.0", "0.0"}, "caster.example:2101"},
        {{"10.0.0.5", "2102", "surveyor", "pw", "41.1", "29.2"}, "surveyor@10.0.0.5:2102"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ntrip::profileName(c.p.server, c.p.port, c.p.username), c.name);
        const QStringList fields = ntrip::profileLine(c.p).split('\t');
        EXPECT_EQ(fields, QStringList({c.name, c.p.server, c.p.port, c.p.username, c.p.password, c.p.latitude,
                                       c.p.longitude}));
    }
}

TEST(CasterProfiles, OnlyLinesWithATabAreProfiles)
{
    const QStringList lines = {"# my casters", "a:1\ta\t1\t\t\t0\t0", "", "b@c:2\tc\t2\tb\tpw", "no tab here",
                               "short\tx"};
    EXPECT_EQ(ntrip::profileNames(lines), QStringList({"a:1", "b@c:2", "short"}));
    const auto second = ntrip::profileFields(lines, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, QStringList({"b@c:2", "c", "2", "b", "pw"}));
    const auto first = ntrip::profileFields(lines, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), 7) << "empty fields are kept";
    EXPECT_FALSE(ntrip::profileFields(lines, 3));
}

TEST(CasterProfiles, StoringReplacesTheFirstLineOfTheNameOrAppends)
{
    QStringList lines = {"a:1\told", "x", "a:1\tolder", "a:10\tother"};
    ntrip::storeProfile(lines, "a:1", "a:1\tnew");
    EXPECT_EQ(lines, QStringList({"a:1\tnew", "x", "a:1\tolder", "a:10\tother"}));
    ntrip::storeProfile(lines, "a", "a\tfresh");
    EXPECT_EQ(lines.size(), 5) << "a name that only begins another name is a new profile";
    EXPECT_EQ(lines.back(), "a\tfresh");
}
