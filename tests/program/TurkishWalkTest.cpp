// The whole program in Turkish, as an operator meets it: every window shown after
// the switch to Turkish, with the texts its commands set while it runs, is walked,
// and every caption, hint, colour name, column title, menu item, status line and
// message-box button it shows must be Turkish wherever the dictionary can say it.
// The same walk checks that the captions fit: a label's or a button's text is not
// cut and does not run into the control beside it, in Turkish and in English.
#include "app/TranslationManager.h"
#include "canvas/MapTileLayer.h"
#include "canvas/VarnekCanvas.h"
#include "platform/CodePage.h"
#include "platform/Format.h"
#include "platform/Locations.h"
#include "program/WinMain.h"
#include "values/Shared.h"
#include "widgets/Application.h"
#include "widgets/ColorBox.h"
#include "widgets/Controls.h"
#include "widgets/Dialogs.h"
#include "widgets/MaskEdit.h"
#include "widgets/StatusBar.h"
#include "widgets/StringGrid.h"
#include "windows/Bathymetry.h"
#include "windows/Forms.h"
#include "windows/URunlines.h"
#include "windows/USVPGraph.h"
#include "windows/unavigation.h"
#include "support/TestDirs.h"
#include "support/XvfbChild.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

void installTurkish()
{
    const QString folder = QString::fromStdString(testsupport::TestDirs::programDir()) + "/Languages/";
    QDir().mkpath(folder);
    QFile::remove(folder + "tr.json");
    ASSERT_TRUE(QFile::copy(OVX_SOURCE_DIR "/resources/Languages/tr.json", folder + "tr.json"));
}

// Texts that are data, names or units, the same in every language.
bool isDataText(const QString& text)
{
    static const QRegularExpression data(
        "^(Ostrevan.*|NTRIP|RTCM|GPS|GNSS|NMEA.*|COM\\d+|TR|EN|UTM|WGS ?84|[A-Z]{1,3}|X|Y|Z|"
        "[-+0-9.,:;/ ()%]*\\s*(m|m/s|km/h|kn|ms|s|Hz|V|%|°|dB)?|.*\\d{4}.*|Light|Windows|Varnek.*)$");
    return data.match(text.trimmed()).hasMatch();
}

bool hasLetter(const QString& text)
{
    for (const QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

QString nameOf(const QWidget* w)
{
    QString name = w->window()->objectName() + "." + w->objectName();
    if (w->objectName().isEmpty())
        name += w->metaObject()->className();
    if (const auto* label = qobject_cast<const QLabel*>(w); label && w->objectName().isEmpty())
        name += "(" + label->text() + ")";
    return name;
}

// Collects the texts that stay English in Turkish, and the captions that do not fit.
class Audit {
public:
    explicit Audit(TTranslationManager& dictionary) : m(dictionary)
    {
        // A text made from a pattern of the dictionary ("Route: %1 points") is
        // known by the pattern in either language.
        for (const auto& [english, turkish] : m.Texts) {
            if (english.find("%1") != std::string::npos && !turkish.empty())
                patterns.push_back({asPattern(english), asPattern(turkish), turkish});
        }
    }

    std::vector<std::string> english;
    std::vector<std::string> cut;

    // A text an operator sees in Turkish.
    void text(const QString& where, const QString& shown)
    {
        if (!hasLetter(shown))
            return;
        std::string problem;
        // Data, names and units pass only where the dictionary has no entry.
        if (!isTurkish(shown, problem) && (problem != kNoEntry || !isDataText(shown)))
            english.push_back(where.toStdString() + " \"" + shown.toStdString() + "\": " + problem);
    }

    // The caption of a label or button fits in the control and leaves its
    // neighbours alone.
    void fits(const QString& where, QWidget* control, const QString& caption)
    {
        if (caption.isEmpty() || !control->isVisible())
            return;
        auto* label = qobject_cast<QLabel*>(control);
        if (label && label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height())
                cut.push_back(where.toStdString() + " \"" + caption.toStdString() + "\" needs more lines");
            return;
        }
        const int needed = neededWidth(control, caption);
        if (needed > control->width())
            cut.push_back(where.toStdString() + " \"" + caption.toStdString() + "\" needs " +
                          std::to_string(needed) + " px, has " + std::to_string(control->width()));
        if (!control->parentWidget())
            return;
        const QRect own = shownRect(control);
        for (QObject* o : control->parentWidget()->children()) {
            auto* other = qobject_cast<QWidget*>(o);
            if (!other || other == control || !other->isVisible() || other->isWindow())
                continue;
            const QRect theirs = shownRect(other);
            if (own.intersects(theirs) && !other->geometry().contains(control->geometry()) &&
                !control->geometry().contains(other->geometry()))
                cut.push_back(where.toStdString() + " \"" + caption.toStdString() + "\" runs into " +
                              nameOf(other).toStdString());
        }
    }

    // A column's title fits in the column.
    void columnFits(const QString& where, plat::StringGrid* grid, int column)
    {
        const QString title = grid->cell(column, 0);
        const int needed = grid->fontMetrics().horizontalAdvance(title) + 6;
        if (needed > grid->colWidth(column))
            cut.push_back(where.toStdString() + " column \"" + title.toStdString() + "\" needs " +
                          std::to_string(needed) + " px, has " + std::to_string(grid->colWidth(column)));
    }

private:
    static constexpr const char* kNoEntry = "no dictionary entry";

    struct Pattern {
        QRegularExpression english, turkish;
        std::string translation;
    };

    static QRegularExpression asPattern(const std::string& text)
    {
        QString expression = QRegularExpression::escape(plat::fromAnsi(text));
        expression.replace(QRegularExpression(R"(\\?%\d)"), ".*");
        return QRegularExpression("^" + expression + "$");
    }

    // The width a caption needs: a label's or check box's own size hint, a button's
    // text with the frame's few pixels (the style's minimum button width is no need).
    static int neededWidth(QWidget* control, const QString& caption)
    {
        if (qobject_cast<QPushButton*>(control) || qobject_cast<QToolButton*>(control)) {
            QString shown = caption;
            shown.replace("&&", "\x01").remove('&').replace("\x01", "&");
            return control->fontMetrics().horizontalAdvance(shown) + 6;
        }
        return control->sizeHint().width();
    }

    // Where a control shows something: a label only where its text is, a line
    // high, on the side it is aligned to; any other control its whole rectangle.
    static QRect shownRect(QWidget* control)
    {
        const QRect r = control->geometry();
        const auto* label = qobject_cast<QLabel*>(control);
        if (!label || label->wordWrap() || label->text().isEmpty())
            return r;
        const int width = std::min(label->sizeHint().width(), r.width());
        const int height = std::min(label->fontMetrics().height(), r.height());
        const Qt::Alignment a = label->alignment();
        const int x = (a & Qt::AlignRight) ? r.right() + 1 - width
                      : (a & Qt::AlignHCenter) ? r.center().x() - width / 2 : r.left();
        const int y = (a & Qt::AlignTop) ? r.top() : (a & Qt::AlignBottom) ? r.bottom() + 1 - height
                                                                           : r.center().y() - height / 2;
        return QRect(x, y, width, height);
    }

    bool isTurkish(const QString& shown, std::string& problem)
    {
        for (const QString& candidate : {shown, QString(shown).replace(QRegularExpression("&(?!&)"), "")}) {
            const std::string key = plat::toAnsi(candidate);
            if (m.ReverseLookup.count(key))
                return true;
            const auto it = m.Texts.find(key);
            if (it != m.Texts.end() && !it->second.empty()) {
                problem = "English, the dictionary has \"" + it->second + "\"";
                return false;
            }
        }
        for (const Pattern& p : patterns) {
            if (p.turkish.match(shown).hasMatch())
                return true;
            if (p.english.match(shown).hasMatch()) {
                problem = "English, the dictionary has the pattern \"" + p.translation + "\"";
                return false;
            }
        }
        problem = kNoEntry;
        return false;
    }

    TTranslationManager& m;
    std::vector<Pattern> patterns;
};

void walkMenu(Audit& audit, const QString& where, const QList<QAction*>& actions)
{
    for (QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        audit.text(where + "/" + a->objectName(), a->text());
        if (a->menu())
            walkMenu(audit, where + "/" + a->objectName(), a->menu()->actions());
    }
}

// The pages of a tab widget (the children of its page stack) are walked by the tab
// widget itself.
bool holdsTabPages(QWidget* parent)
{
    const auto* stack = qobject_cast<QStackedWidget*>(parent);
    return stack && qobject_cast<QTabWidget*>(stack->parentWidget());
}

// Every text the widget shows, and the fit of its caption; then its children.
void walkWidget(Audit& audit, QWidget* w, bool turkish)
{
    if (!w->isVisible())
        return;
    const QString where = nameOf(w);
    QString caption;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        caption = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        caption = button->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (turkish)
            audit.text(where, group->title());
    } else if (auto* pages = qobject_cast<QTabWidget*>(w)) {
        // Every page in turn, as the operator opens them.
        const int shown = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QApplication::processEvents();
            walkWidget(audit, pages->widget(i), turkish);
        }
        pages->setCurrentIndex(shown);
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; turkish && i < tabs->count(); ++i)
            audit.text(where + "[tab]", tabs->tabText(i));
    } else if (auto* colors = qobject_cast<plat::ColorBox*>(w)) {
        for (int i = 0; turkish && i < colors->count(); ++i)
            audit.text(where + "[colour]", colors->itemText(i));
    } else if (auto* grid = qobject_cast<plat::StringGrid*>(w)) {
        for (int c = 0; grid->rowCount() > 0 && c < grid->columnCount(); ++c) {
            if (turkish)
                audit.text(where + "[title]", grid->cell(c, 0));
            audit.columnFits(where, grid, c);
        }
    } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
        if (turkish)
            walkMenu(audit, where, bar->actions());
    }
    if (!caption.isEmpty()) {
        if (turkish)
            audit.text(where, caption);
        audit.fits(where, w, caption);
    }
    if (turkish && !w->toolTip().isEmpty())
        audit.text(where + "[hint]", w->toolTip());
    for (QObject* child : w->children()) {
        auto* cw = qobject_cast<QWidget*>(child);
        if (cw && !cw->isWindow() && !holdsTabPages(w))
            walkWidget(audit, cw, turkish);
    }
}

void walkWindows(Audit& audit, bool turkish)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || qobject_cast<QMenu*>(window))
            continue;
        if (turkish)
            audit.text(window->objectName() + "[title]", window->windowTitle());
        walkWidget(audit, window, turkish);
    }
}

// The captions of the buttons of the message box that the work shows.
std::vector<QString> messageBoxButtons(const std::function<void()>& show)
{
    std::vector<QString> texts;
    QTimer::singleShot(0, qApp, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* b : box->buttons())
            texts.push_back(b->text());
        box->reject();
    });
    show();
    return texts;
}

// The commands that set texts while the program runs.
void runTheWindowsCommands()
{
    fRunline1->bDrawRoute->Click();
    fRunline1->SetRoute({{0, 0}, {100, 0}, {100, 100}});
    fSVPGraph->LoadPoints({"0,1500.00,3", "1,1499.50,3", "2,1499.00,3", "3,1498.00,3"});
    const QSize box = fSVPGraph->PaintBox1->size();
    fSVPGraph->PaintBox1MouseDown(1, QPoint(1, 1));
    for (const QPoint at : {QPoint(box.width() - 2, 1), QPoint(box.width() - 2, box.height() - 2),
                            QPoint(1, box.height() - 2), QPoint(1, 1)})
        fSVPGraph->PaintBox1MouseMove(at);
    fSVPGraph->PaintBox1MouseUp(1, QPoint(1, 1));
    fSVPGraph->PaintBox1MouseMove(QPoint(box.width() / 2, box.height() / 2));
}

void keepPictures(const char* language)
{
    const QString screen = QString("%1x%2")
                               .arg(QGuiApplication::primaryScreen()->size().width())
                               .arg(QGuiApplication::primaryScreen()->size().height());
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !qobject_cast<QMenu*>(window))
            testsupport::keepPicture(window->grab(),
                                     (screen + "-" + language + "-" + window->objectName()).toUtf8().constData());
    }
}

void expectNone(const std::vector<std::string>& found, const char* what)
{
    std::string all;
    for (const std::string& f : found)
        all += "  " + f + "\n";
    EXPECT_TRUE(found.empty()) << found.size() << " " << what << ":\n" << all;
}

} // namespace

TEST(TurkishThroughout, EveryWindowShowsTurkishWhereTheDictionaryCanAndEveryCaptionFits)
{
    installTurkish();
    InitSharedValues();
    // Ports that do not exist: the session starts without receiving anything.
    const std::string nowhere = testsupport::TestDirs::root() + "/no-such-port";
    setenv("OVX_SERIAL_MAP", ("COM1=" + nowhere + "1;COM2=" + nowhere + "2").c_str(), 1);
    plat::Locations::reload();

    bool ran = false;
    QTimer::singleShot(0, qApp, [&] {
        ran = true;
        TTranslationManager& m = *TranslationManager;
        FNav->Turkish1->trigger();
        ASSERT_EQ(m.CurrentLanguage, "tr");
        for (const auto& form : ProgramForms())
            form.reference()->show();
        runTheWindowsCommands();

        // A session started, then the language switched back and forth.
        FNav->bRealtime->Click();
        FNav->English1->trigger();
        EXPECT_EQ(FNav->bRealtime->text(), "Stop");
        FNav->Turkish1->trigger();
        EXPECT_EQ(FNav->bRealtime->text().toStdString(), m.Translate("Stop"));
        // The offsets window's clock has replaced its first word.
        QElapsedTimer waited;
        waited.start();
        while (Offsets->time->text() == "Time" && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);

        Audit audit(m);
        walkWindows(audit, true);
        audit.text("map", FNav->fcad->MapTiles().WaitingText);
        for (int i = 0; i < FNav->sStatusBar->panelCount(); ++i)
            audit.text("status bar", FNav->sStatusBar->panelText(i));
        const auto yesNoCancel = messageBoxButtons([] { plat::Dialogs::get().confirmYesNoCancel("?"); });
        const auto okCancel = messageBoxButtons([] { plat::Dialogs::get().warnOkCancel("?"); });
        EXPECT_EQ(yesNoCancel.size() + okCancel.size(), 5u);
        for (const QString& b : yesNoCancel)
            audit.text("message box", b);
        for (const QString& b : okCancel)
            audit.text("message box", b);
        {
            plat::TestDialogs dialogs;
            plat::runGuarded([] { plat::strToFloat(""); });
            plat::runGuarded([] { plat::strToInt("x"); });
            fRunline1->bClear->Click();
            fRunline1->bGenerate->Click();
            Offsets->OffsetA->setText("");
            Offsets->NumberEditExit(Offsets->OffsetA);
            ASSERT_EQ(dialogs.shown.size(), 4u);
            EXPECT_EQ(dialogs.shown[3].text, dialogs.shown[0].text) << "leaving an offset that is no number";
            EXPECT_EQ(dialogs.shown[2].text.toStdString(), m.Translate("Please draw a route first."));
            const QString notAFloat = plat::fromAnsi(m.Translate("'%1' is not a valid floating point value"));
            EXPECT_EQ(dialogs.shown[0].text, notAFloat.arg(""));
            EXPECT_EQ(dialogs.shown[1].text, plat::fromAnsi(m.Translate("'%1' is not a valid integer value")).arg("x"));
        }
        keepPictures("tr");
        expectNone(audit.english, "texts English in Turkish");
        expectNone(audit.cut, "captions that do not fit in Turkish");

        FNav->English1->trigger();
        QApplication::processEvents();
        Audit inEnglish(m);
        walkWindows(inEnglish, false);
        keepPictures("en");
        expectNone(inEnglish.cut, "captions that do not fit in English");

        FNav->bRealtime->Click(); // stops the session
        FNav->close();
    });
    EXPECT_EQ(WinMain(), 0);
    EXPECT_TRUE(ran);
}

// On a real X server, whose fonts an operator sees, at the two screens the boat's
// computers have.
TEST(TurkishThroughout, OnAnXServerAt1024x768)
{
    testsupport::expectPassOnXvfb("TurkishThroughout.EveryWindow*", 1, "1024x768x24");
}

TEST(TurkishThroughout, OnAnXServerAt1280x800)
{
    testsupport::expectPassOnXvfb("TurkishThroughout.EveryWindow*", 1, "1280x800x24");
}
