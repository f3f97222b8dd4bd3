/*
 * Builds the profile's messages from numbers and a language flag. Each function formats its
 * numbers with QString::number or plat::floatToStr, then joins them into either English text or
 * Turkish text decoded from UTF-8 literals. No state is kept between calls.
 */
#include "setup/SvpTexts.h"

#include "platform/Format.h"
#include "setup/SvpProcessing.h"

namespace svp {

QString SvRangeWarning(double sv, int lineNumber, bool english)
{
    // The sound velocity goes through the program's own float conversion rather than
    // QString::number.
    const QString value = QString::fromStdString(plat::floatToStr(sv));
    const QString line = QString::number(lineNumber);
    if (english)
        return "Value exceeds SV range! Please correct " + value + " value at line " + line +
               " in source file. This line will be skipped.";
    // The Turkish literals hold non-ASCII letters, so they are decoded explicitly from UTF-8; the
    // English ones are plain ASCII.
    return QString::fromUtf8("Bu değer belkenen ses hızı aralığında değl! Ses hızı ") + value +
           QString::fromUtf8("'nin bulunduğu satır ") + line + QString::fromUtf8(" kullanılmayacaktır.");
}

QString BlankStartMessage(bool english)
{
    if (english)
        return "SV value at 0 depth cannot be blank. Consider manually adding a value for 0 "
               "depth.\nExample 0,1500.";
    return QString::fromUtf8("Ses hızı profilinin başlangıcı olan 0 derinlik ve buna ait ses hızı boş "
                             "olamaz. Bu değeri kendiniz doldurup yeniden deneyiniz.\nÖrnek: 0,1500.00");
}

QString ColumnOutOfRangeMessage(int metre, bool english)
{
    const QString e = QString::number(metre);
    if (english)
        return "SV value at " + e + " is out of range. Please check, correct retry.";
    return QString::fromUtf8("Sıra ") + e +
           QString::fromUtf8(" ses hızı değeri hatalı. Lütfen kontrol edin, düzeltin ve tekrar deneyin");
}

QString TooDeepMessage(qint64 depth, bool english)
{
    const QString d = QString::number(depth);
    // The limit is taken from kMaxProfileDepth, so the message follows that constant.
    const QString most = QString::number(kMaxProfileDepth);
    if (english)
        return "A depth of " + d + " m is deeper than the deepest ocean: a sound-velocity profile reaches at most " +
               most + " m.";
    return d + QString::fromUtf8(" m derinlik en derin okyanustan derin: ses hızı profili en fazla ") +
           most + QString::fromUtf8(" m derinliğe iner.");
}

QString EmptyColumnMessage(bool english)
{
    if (english)
        return "SVP Column is empty. Please load or create an SVP profile first.";
    return QString::fromUtf8("SVP Sütunu boş. Lütfen önce bir SVP profili yükleyin veya oluşturun.");
}

QString SvButtonCaption(bool profileUsed, bool english)
{
    // The language flag only picks between the two texts of the caption chosen by profileUsed.
    if (profileUsed)
        return english ? QStringLiteral("SVP Profile Used") : QString::fromUtf8("Ses Hızı Profili Devrede");
    return english ? QStringLiteral("Single SV Used") : QString::fromUtf8("Tek Ses Hızı Değeri");
}

} // namespace svp
