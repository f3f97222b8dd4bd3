/*
 * Tests app::ReportOnce. report(cause, text) passes the text to the message step and appends it to
 * the day's events log, returning true, only for the first report of a cause. Later reports of the
 * same cause return false and do nothing until clear(cause) re-arms that cause alone. Without a
 * message step only the log record is written. The fixture fixes the clock and the log folder and
 * starts every test with no log file.
 */
#include "app/ReportOnce.h"
#include "platform/Clock.h"
#include "values/Shared.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A reporter on the day's log folder of 7 May 2024, recording what it shows.
struct ReportOnceTest : testing::Test {
    plat::TestClock clock{QDateTime(QDate(2024, 5, 7), QTime(9, 30))};
    QStringList shown;
    // The message step collects every text shown, for comparing with the log.
    app::ReportOnce reporter{[this](const QString& text) { shown << text; }};

    ReportOnceTest()
    {
        InitSharedValues();
        // The log folder is created because a record whose folder is missing is dropped.
        QDir().mkpath(QString::fromStdString(LogFolder));
        // Removing the day's log lets each test see only its own records.
        QFile::remove(logPath());
    }
    static QString logPath() { return QString::fromStdString(LogFolder) + "2024-05-07 Events.log"; }
    // The texts of the events-log records, in order.
    static QStringList records()
    {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList texts;
        // Splitting on CR LF with empty parts skipped drops the empty piece before the leading CR
        // LF; section from field 2 onward turns a record's "Auto Event:", stamp and text into the
        // text alone.
        for (const QString& line : QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts))
            texts << line.section('\t', 2);
        return texts;
    }
};

} // namespace

TEST_F(ReportOnceTest, TheSameCauseIsReportedOnceUntilCleared)
{
    EXPECT_TRUE(reporter.report("tolerance", "first"));
    // A repeated cause returns false and is neither shown nor logged, as the two lists show.
    EXPECT_FALSE(reporter.report("tolerance", "second"));
    EXPECT_FALSE(reporter.report("tolerance", "third"));
    EXPECT_EQ(shown, QStringList({"first"}));
    EXPECT_EQ(records(), QStringList({"first"}));
    EXPECT_TRUE(reporter.isReported("tolerance"));

    reporter.clear("tolerance");
    EXPECT_FALSE(reporter.isReported("tolerance"));
    EXPECT_TRUE(reporter.report("tolerance", "again"));
    EXPECT_EQ(shown, QStringList({"first", "again"}));
    EXPECT_EQ(records(), QStringList({"first", "again"}));
}

TEST_F(ReportOnceTest, CausesAreCountedApart)
{
    reporter.report("tolerance", "tolerance bad");
    reporter.report("current", "current bad");
    reporter.report("current", "current bad");
    reporter.clear("current"); // clearing one leaves the other reported
    // Clearing current did not touch tolerance, which still counts as reported.
    EXPECT_FALSE(reporter.report("tolerance", "tolerance bad"));
    EXPECT_EQ(records(), QStringList({"tolerance bad", "current bad"}));
    EXPECT_EQ(shown, records());
}

TEST_F(ReportOnceTest, WithoutAMessageStepTheEventsLogStillGetsTheRecord)
{
    // With a null message step nothing can be shown, yet report still returns true and logs.
    app::ReportOnce quiet{nullptr};
    EXPECT_TRUE(quiet.report("port", "COM3 lost"));
    EXPECT_EQ(records(), QStringList({"COM3 lost"}));
}
