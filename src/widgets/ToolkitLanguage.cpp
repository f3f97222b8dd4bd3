/*
 * Swaps the Qt translator on the application for the requested language. The active translator is
 * found again by its object name among the application's direct children, removed and deleted
 * before any new one is loaded. A new one is created as the application's child and kept only when
 * Qt's translation file for the code loads.
 */
#include "widgets/ToolkitLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace plat {
namespace {

// The translator is the application's child, known by its name.
const char* const kToolkitTranslatorName = "ovxToolkitTranslator";

} // namespace

bool setToolkitLanguage(const std::string& code)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    // The old translations go even when the new language then fails to load, so a failure leaves
    // Qt's own English texts.
    if (auto* installed = application->findChild<QTranslator*>(kToolkitTranslatorName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    // English needs no file; returning false here matches the header's "true only when
    // translations are installed".
    if (code == "en")
        return false;
    auto* translator = new QTranslator(application);
    translator->setObjectName(kToolkitTranslatorName);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // For code "tr" this loads "qtbase_tr" from Qt's translations folder; the ".qm" suffix is
    // added by load.
    if (!translator->load("qtbase_" + QString::fromStdString(code), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace plat
