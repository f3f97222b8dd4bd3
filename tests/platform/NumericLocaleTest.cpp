#include "platform/DateTimeFormat.h"
#include "platform/Format.h"
#include "platform/ScanFormat.h"

#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

// Number texts and scans keep "." whatever the C library's numeric locale says: a
// Turkish or German system locale must not turn them into ",".
TEST(NumericLocale, TextsIgnoreACommaLocale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string locales = dir.path().toStdString();
    const std::string build = "localedef -i tr_TR -f UTF-8 '" + locales + "/tr_TR.UTF-8' >/dev/null 2>&1";
    if (std::system(build.c_str()) != 0)
        GTEST_SKIP() << "cannot build the tr_TR locale here";
    setenv("LOCPATH", locales.c_str(), 1);
    if (!std::setlocale(LC_ALL, "tr_TR.UTF-8"))
        GTEST_SKIP() << "tr_TR locale not usable";
    char c[16];
    std::snprintf(c, sizeof c, "%.1f", 1.5);
    ASSERT_STREQ(c, "1,5"); // the C library now writes a comma

    EXPECT_EQ(plat::formatFixed(1.5, 1), "1.5");
    EXPECT_EQ(plat::floatToStr(2.25), "2.25");
    EXPECT_EQ(plat::formatFloat("###,###,###,##0", 1234567), "1,234,567");
    EXPECT_EQ(plat::formatFloat("0.###", 0.125), "0.125");
    EXPECT_EQ(plat::strToFloat("2.5"), 2.5);
    EXPECT_FALSE(plat::tryStrToFloat("2,5").has_value());
    EXPECT_EQ(plat::ScanFormat("%*[^,],%lf,%lf").scanValues("T,1500.25,3.5"),
              (std::vector<double>{1500.25, 3.5}));
    EXPECT_EQ(plat::ScanFormat("%lf").scanValues("1,5"), (std::vector<double>{1.0}));
    std::setlocale(LC_ALL, "C");
}
