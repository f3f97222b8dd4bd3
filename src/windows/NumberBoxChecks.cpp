#include "windows/NumberBoxChecks.h"

#include "app/RuntimeTranslation.h"
#include "widgets/Dialogs.h"
#include "widgets/NumberBox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>

namespace {

// A caption as the operator reads it: "&&" shows as "&", a lone "&" marks a key
// and is not shown, and a trailing ":" is no part of the name.
QString shownText(QString text)
{
    text.replace("&&", QChar(0x1F));
    text.remove('&');
    text.replace(QChar(0x1F), "&");
    text = text.trimmed();
    if (text.endsWith(':'))
        text.chop(1);
    return text.trimmed();
}

// The tab widget whose page `w` is; nullptr when it is none.
QTabWidget* tabsOfPage(const QWidget* w)
{
    const auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget());
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

// Whether the operator can reach the box in its window: enabled, and shown but
// for the tab pages not in front.
bool reachable(const QLineEdit* box)
{
    if (!box->isEnabled())
        return false;
    for (const QWidget* w = box; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->isHidden() && !tabsOfPage(w))
            return false;
    }
    return true;
}

// The boxes in the order the Tab key visits them, the window's order.
QList<plat::NumberBox*> unreadableBoxes(const QList<QWidget*>& scopes)
{
    QList<plat::NumberBox*> found;
    for (QWidget* scope : scopes) {
        for (plat::NumberBox* number : scope->findChildren<plat::NumberBox*>()) {
            if (!number->acceptable() && reachable(number->box()) && !found.contains(number))
                found.append(number);
        }
    }
    if (found.size() < 2)
        return found;
    QList<plat::NumberBox*> ordered;
    QWidget* start = found.first()->box()->window();
    QWidget* w = start;
    do {
        for (plat::NumberBox* number : found) {
            if (number->box() == w)
                ordered.append(number);
        }
        w = w->nextInFocusChain();
    } while (w && w != start && ordered.size() < found.size());
    return ordered.size() == found.size() ? ordered : found;
}

bool whole(const plat::NumberBox* number) { return number->kind() == plat::NumberBox::Kind::Whole; }

// Brings the box's tabs to the front and gives it the focus, its text selected. The
// window takes the keyboard again: when a message closes, the window manager gives
// it back to the main window rather than to a tool window.
void showBox(QLineEdit* box)
{
    for (QWidget* w = box; w && !w->isWindow(); w = w->parentWidget()) {
        if (QTabWidget* tabs = tabsOfPage(w))
            tabs->setCurrentWidget(w);
    }
    if (box->window()->isVisible())
        box->window()->activateWindow();
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

void refuse(plat::NumberBox* number)
{
    QLineEdit* box = number->box();
    const char* pattern = whole(number) ? "%1: \"%2\" is not a whole number. Nothing was stored."
                                        : "%1: \"%2\" is not a number (\".\" separates the decimals, as in 27.5). "
                                          "Nothing was stored.";
    showBox(box);
    plat::Dialogs::get().info(TranslatedText(pattern).arg(ShownBoxName(box), box->text()));
    // The box closed by the message gives the focus back to the window, not always to the box.
    showBox(box);
}

} // namespace

QString ShownBoxName(const QLineEdit* box)
{
    const plat::NumberBox* number = plat::NumberBox::of(box);
    return number ? ShownControlName(box, number->caption()) : box->objectName();
}

QString ShownControlName(const QWidget* control, const char* caption)
{
    const QString shown = shownText(TranslatedText(caption));
    QStringList parts{shown};
    bool inGroup = false;
    for (const QWidget* w = control->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        const auto* group = qobject_cast<const QGroupBox*>(w);
        if (group && !inGroup) {
            const QString title = shownText(group->title());
            // A group without a title, or titled as the box itself, adds nothing.
            if (!title.isEmpty() && title != shown) {
                parts.prepend(title);
                inGroup = true;
            }
        }
        if (const QTabWidget* tabs = tabsOfPage(w))
            parts.prepend(shownText(tabs->tabText(tabs->indexOf(const_cast<QWidget*>(w)))));
    }
    return parts.join(" > ");
}

bool RefuseUnreadableNumbers(QWidget* scope) { return RefuseUnreadableNumbers(QList<QWidget*>{scope}); }

bool HasUnreadableNumbers(QWidget* scope) { return !unreadableBoxes({scope}).isEmpty(); }

bool RefuseUnreadableNumbers(const QList<QWidget*>& scopes)
{
    const QList<plat::NumberBox*> unreadable = unreadableBoxes(scopes);
    if (unreadable.isEmpty())
        return false;
    refuse(unreadable.first());
    return true;
}

bool PutBackUnreadableNumbers(QWidget* scope)
{
    const QList<plat::NumberBox*> unreadable = unreadableBoxes({scope});
    for (plat::NumberBox* number : unreadable) {
        if (!number->finishedText()) {
            refuse(number);
            return false;
        }
    }
    QStringList lines;
    for (plat::NumberBox* number : unreadable) {
        QLineEdit* box = number->box();
        const QString typed = box->text();
        const QString back = *number->finishedText();
        box->setText(back);
        const QString name = ShownBoxName(box);
        if (back.trimmed().isEmpty())
            lines << TranslatedText(whole(number) ? "%1: \"%2\" is not a whole number; the box is empty again."
                                                  : "%1: \"%2\" is not a number (\".\" separates the decimals); the "
                                                    "box is empty again.")
                         .arg(name, typed);
        else
            lines << TranslatedText(whole(number) ? "%1: \"%2\" is not a whole number; %3 is put back."
                                                  : "%1: \"%2\" is not a number (\".\" separates the decimals); %3 "
                                                    "is put back.")
                         .arg(name, typed, back);
    }
    if (!lines.isEmpty())
        plat::Dialogs::get().info(lines.join('\n'));
    return true;
}
