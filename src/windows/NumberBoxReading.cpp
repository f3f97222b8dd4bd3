#include "windows/NumberBoxReading.h"

#include "app/ReportOnce.h"
#include "app/RuntimeTranslation.h"
#include "platform/CodePage.h"
#include "platform/Format.h"
#include "widgets/NumberBox.h"

#include <QLineEdit>

namespace {

// A caption as its control shows it: "&&" is one "&", and no blanks around it.
QString shownCaption(const char* caption)
{
    return TranslatedText(caption).replace("&&", "&").trimmed();
}

} // namespace

QString UnreadableNumberMessage(const char* caption, bool whole, const QString& used)
{
    const char* pattern = whole ? "%1: the text is not a whole number; %2 is used until it can be read."
                                : "%1: the text is not a number (\".\" separates the decimals); %2 is used until "
                                  "it can be read.";
    return TranslatedText(pattern).arg(shownCaption(caption), used);
}

double ReadNumberBox(const QLineEdit* box, double last, app::ReportOnce& reports)
{
    const plat::NumberBox* number = plat::NumberBox::of(box);
    if (!number)
        return last;
    const std::string cause = plat::toAnsi(box->objectName());
    if (const std::optional<double> value = number->value()) {
        reports.clear(cause);
        return *value;
    }
    const double used = number->finished().value_or(last);
    reports.report(cause, UnreadableNumberMessage(number->caption(), number->kind() == plat::NumberBox::Kind::Whole,
                                                  QString::fromStdString(plat::floatToStr(used))));
    return used;
}
