/*
 * Turns a number box into the number or text the program uses while it runs. While the box's text
 * cannot be read, the program uses the last finished entry, or the caller's fallback.
 * ReadNumberBox and the reporting TextInForce tell the operator through a ReportOnce keyed by the
 * box's object name. They clear that report as soon as the text reads again. The plain
 * TextInForce, WholeInForce and NumberInForce report nothing. Each message comes from
 * UnreadableNumberMessage, with the box's shown name from ShownBoxName.
 */
#include "windows/NumberBoxReading.h"

#include "app/ReportOnce.h"
#include "app/RuntimeTranslation.h"
#include "platform/CodePage.h"
#include "platform/Format.h"
#include "widgets/NumberBox.h"
#include "windows/NumberBoxChecks.h"

#include <QLineEdit>

namespace {

// A caption as its control shows it: "&&" is one "&", and no blanks around it.
QString shownCaption(const char* caption)
{
    return TranslatedText(caption).replace("&&", "&").trimmed();
}

bool isWhole(const plat::NumberBox* number) { return number->kind() == plat::NumberBox::Kind::Whole; }

// What a report is about: the box's name, or its combo box's.
std::string causeOf(const QLineEdit* box)
{
    // A box without an object name, such as the line edit inside a combo box, is reported under
    // its parent's name, so a nameless box still gets a key of its own.
    const QString name = box->objectName().isEmpty() && box->parentWidget() ? box->parentWidget()->objectName()
                                                                             : box->objectName();
    return plat::toAnsi(name);
}

} // namespace

QString UnreadableNumberMessage(const QString& shownName, bool whole, const QString& used)
{
    const char* pattern = whole ? "%1: the text is not a whole number; %2 is used until it can be read."
                                : "%1: the text is not a number (\".\" separates the decimals); %2 is used until "
                                  "it can be read.";
    return TranslatedText(pattern).arg(shownName, used);
}

QString UnreadableNumberMessage(const char* caption, bool whole, const QString& used)
{
    return UnreadableNumberMessage(shownCaption(caption), whole, used);
}

double ReadNumberBox(const QLineEdit* box, double last, app::ReportOnce& reports)
{
    const plat::NumberBox* number = plat::NumberBox::of(box);
    // A line edit that is not a number box gives back `last` unchanged, and no report is made or
    // cleared.
    if (!number)
        return last;
    const std::string cause = causeOf(box);
    if (const std::optional<double> value = number->value()) {
        reports.clear(cause);
        return *value;
    }
    // Before any finished entry the caller's `last` is used, and that same number, written by
    // floatToStr, is what the message names.
    const double used = number->finished().value_or(last);
    reports.report(cause, UnreadableNumberMessage(ShownBoxName(box), isWhole(number),
                                                  QString::fromStdString(plat::floatToStr(used))));
    return used;
}

QString TextInForce(const QLineEdit* box)
{
    const plat::NumberBox* number = plat::NumberBox::of(box);
    return number ? number->textInForce().value_or(box->text()) : box->text();
}

int WholeInForce(const QLineEdit* box, int def) { return plat::strToIntDef(plat::toAnsi(TextInForce(box)), def); }

double NumberInForce(const QLineEdit* box, double def)
{
    return plat::strToFloatDef(plat::toAnsi(TextInForce(box)), def);
}

QString TextInForce(const QLineEdit* box, app::ReportOnce& reports)
{
    const plat::NumberBox* number = plat::NumberBox::of(box);
    const std::string cause = causeOf(box);
    // A plain line edit and a box whose text can stand both clear any earlier report and give the
    // box's own text.
    if (!number || number->acceptable()) {
        reports.clear(cause);
        return box->text();
    }
    const std::optional<QString> inForce = number->textInForce();
    // With nothing in force the report is neither made nor cleared, and the red text itself is
    // returned.
    if (!inForce)
        return box->text();
    // An empty text in force is named "nothing" in the message, but the empty text is still what
    // is returned.
    const QString used = inForce->trimmed().isEmpty() ? TranslatedText("nothing") : *inForce;
    reports.report(cause, UnreadableNumberMessage(ShownBoxName(box), isWhole(number), used));
    return *inForce;
}
