/*
 * Asks the platform shell to open a folder or select a file, and on failure shows a translated
 * message with the path in native separators.
 */
#include "windows/FileBrowser.h"

#include "app/RuntimeTranslation.h"
#include "widgets/Dialogs.h"
#include "widgets/Shell.h"

#include <QDir>

void OpenFolderInFileBrowser(const QString& folder)
{
    if (!plat::Shell::get().openFolder(folder))
        plat::Dialogs::get().info(TranslatedText("The folder %1 could not be opened in a file browser.")
                                      .arg(QDir::toNativeSeparators(folder)));
}

void ShowFileInFileBrowser(const QString& path)
{
    if (!plat::Shell::get().showFile(path))
        plat::Dialogs::get().info(TranslatedText("The file %1 could not be shown in a file browser.")
                                      .arg(QDir::toNativeSeparators(path)));
}
